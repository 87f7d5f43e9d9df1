#pragma once

#include "viewer/logdocument.h"

#include <condition_variable>
#include <memory>
#include <mutex>

// Holds every log document's background indexing before its first block until release() (or
// the end of the scope), so that a test sees the window before the index, on any machine.
class IndexingHold {
public:
    IndexingHold() {
        ostrel::LogDocument::setWorkerStepGate([state = m_state] {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&] { return state->released; });
        });
    }
    ~IndexingHold() {
        release();
        ostrel::LogDocument::setWorkerStepGate({});
    }
    IndexingHold(const IndexingHold&) = delete;
    IndexingHold& operator=(const IndexingHold&) = delete;

    void release() {
        {
            const std::lock_guard lock(m_state->mutex);
            m_state->released = true;
        }
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
