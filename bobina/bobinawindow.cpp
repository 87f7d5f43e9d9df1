/*
 * Shows a printer's roll file as paper in a main window, from which the operator can find, copy
 * and save whole documents. The watcher's signal leads to refresh(), which checks the file,
 * reloads the view and updates the state banner and status bar. Searches run from find() or
 * goToCoo() through startSearch() to searchDone(), at once for short spans and on a worker thread
 * for long ones. m_loads and m_searchId tell whether a worker's result still applies, and
 * stopSearch() joins the worker before another starts or the window goes. Copying and saving both
 * take their lines from selectedDocuments().
 */
#include "bobina/bobinawindow.h"

#include "bobina/paper.h"
#include "bobina/picture.h"
#include "bobina/rollview.h"
#include "bobina/rollwatcher.h"
#include "bobina/search.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace bobina {

namespace {
// A saved picture of more lines than this would be a picture nobody can open.
constexpr qint64 kMostSavedLines = 5000;
// Copying more than this many lines of a roll is no document any more.
constexpr qint64 kMostCopiedLines = 100000;

// For text shown to the operator; the file calls keep the path with Qt's own slashes.
QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// How wide a window must be for a window manager's title bar to show its whole caption: the
// caption in a bold font, beside the window's icon and its buttons (each about as wide as the
// bar is high), with a margin at each end.
int captionWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // With a caption 200 pixels wide and a title bar of 24, the result is 200 + 5 * 24 = 320
    // pixels.
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 5 * bar;
}
} // namespace

// m_rollPath is built from m_folder, and members are initialized in the order the class declares
// them, not in the order of this list: m_folder has to stay declared before m_rollPath. The folder
// is made absolute, so a later change of working directory does not move the roll.
BobinaWindow::BobinaWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent), m_folder(QDir(folder).absolutePath()),
      m_rollPath(QDir(m_folder).filePath(QLatin1String(kRollName))) {
    setObjectName(QStringLiteral("bobina"));
    setWindowTitle(QStringLiteral("Bobina — %1").arg(nativePath(m_folder)));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_state = new QLabel(central);
    m_state->setObjectName(QStringLiteral("state"));
    m_state->setWordWrap(true);
    m_state->setMargin(8);
    m_state->hide();
    layout->addWidget(m_state);
    m_view = new RollView(central);
    layout->addWidget(m_view, 1);

    m_findBar = new QWidget(central);
    m_findBar->setObjectName(QStringLiteral("findBar"));
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(6, 4, 6, 4);
    auto* findLabel = new QLabel(QStringLiteral("&Procurar:"), m_findBar);
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(QStringLiteral("findText"));
    findLabel->setBuddy(m_findText);
    m_findText->setAccessibleName(QStringLiteral("Procurar"));
    findLayout->addWidget(findLabel);
    findLayout->addWidget(m_findText, 1);
    m_findBar->hide();
    layout->addWidget(m_findBar);
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { find(true); });
    setCentralWidget(central);

    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("position"));
    statusBar()->addWidget(m_position, 1);
    m_newLines = new QPushButton(this);
    m_newLines->setObjectName(QStringLiteral("newLines"));
    m_newLines->setFlat(true);
    m_newLines->hide();
    statusBar()->addPermanentWidget(m_newLines);
    // The cursor goes to the last line as well as the view, and the focus returns to the roll so
    // that the keyboard works there again after the click.
    connect(m_newLines, &QPushButton::clicked, this, [this] {
        m_view->setCursorLine(m_view->lineCount() - 1);
        m_view->scrollToEnd();
        m_view->setFocus();
    });
    connect(m_view, &RollView::cursorMoved, this, &BobinaWindow::updateStatus);
    connect(m_view, &RollView::followingChanged, this, &BobinaWindow::updateStatus);

    // Needs m_findBar and m_view to exist already, since the two Escape actions are attached to
    // them.
    buildMenus();
    m_watcher = new RollWatcher(m_rollPath, this);
    connect(m_watcher, &RollWatcher::changed, this, &BobinaWindow::refresh);
    // The first load is done by hand, as the watcher is only asked to report changes. It comes
    // after all the widgets are made because refresh() and updateStatus() write to m_state,
    // m_view, m_position and m_newLines.
    refresh();
    resize(m_view->minimumWidth() + 40, 720);
    m_view->setFocus();
}

BobinaWindow::~BobinaWindow() {
    // A worker uses this window's members, and destroying a std::thread that is still joinable
    // ends the program, so the worker is joined before any member goes.
    stopSearch();
}

void BobinaWindow::buildMenus() {
    // The slot parameter is auto so that one helper takes both member function pointers and
    // lambdas. The window-wide shortcut context lets the keys work whether the focus is in the
    // roll or in the search field.
    const auto add = [this](QMenu* menu, const QString& name, const QString& text,
                            const QKeySequence& key, auto slot) {
        auto* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    add(file, QStringLiteral("saveAction"), QStringLiteral("&Salvar documento como..."),
        QKeySequence::Save, &BobinaWindow::saveDocuments);
    file->addSeparator();
    add(file, QStringLiteral("quitAction"), QStringLiteral("Sai&r"), QKeySequence::Quit,
        &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Editar"));
    add(edit, QStringLiteral("copyAction"), QStringLiteral("&Copiar documento"), QKeySequence::Copy,
        &BobinaWindow::copyDocuments);
    edit->addSeparator();
    add(edit, QStringLiteral("findAction"), QStringLiteral("&Procurar..."), QKeySequence::Find,
        &BobinaWindow::openFind);
    add(edit, QStringLiteral("findNextAction"), QStringLiteral("Procurar &próxima"),
        QKeySequence(Qt::Key_F3), [this] { find(true); });
    add(edit, QStringLiteral("findPreviousAction"), QStringLiteral("Procurar &anterior"),
        QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { find(false); });
    QMenu* go = menuBar()->addMenu(QStringLiteral("&Ir"));
    add(go, QStringLiteral("gotoCooAction"), QStringLiteral("Documento pelo &COO..."),
        QKeySequence(Qt::CTRL | Qt::Key_G), &BobinaWindow::goToCoo);
    add(go, QStringLiteral("previousDocumentAction"), QStringLiteral("Documento &anterior"),
        QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { goToDocument(false); });
    add(go, QStringLiteral("nextDocumentAction"), QStringLiteral("&Próximo documento"),
        QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { goToDocument(true); });
    auto* findEscape = new QAction(m_findBar);
    findEscape->setShortcut(Qt::Key_Escape);
    // Escape is bound twice, in contexts that do not overlap: this one fires while the find bar or
    // its text field has the focus, and also closes the bar. The one on m_view fires when the roll
    // itself has the focus and just stops the search. Giving both the whole window would make the
    // key ambiguous, and Qt would then trigger neither.
    findEscape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findEscape, &QAction::triggered, this, [this] {
        stopSearch();
        m_findBar->hide();
        m_view->setFocus();
    });
    m_findBar->addAction(findEscape);
    auto* stop = new QAction(m_view);
    stop->setShortcut(Qt::Key_Escape);
    stop->setShortcutContext(Qt::WidgetShortcut);
    connect(stop, &QAction::triggered, this, &BobinaWindow::stopSearch);
    m_view->addAction(stop);
}

QString BobinaWindow::stateText() const {
    // isHidden() rather than !isVisible(): a label not explicitly hidden still counts as invisible
    // until its window is shown, and the text would be missing before then.
    return m_state->isHidden() ? QString() : m_state->text();
}

void BobinaWindow::showState(const QString& text) {
    m_state->setText(text);
    m_state->setVisible(!text.isEmpty());
}

// Brings the view and the banner in line with the file as it is now. Each path ends in
// updateStatus(), because the line count and the cursor may have changed even when the banner has
// not.
void BobinaWindow::refresh() {
    struct stat st;
    const QByteArray name = QFile::encodeName(m_rollPath);
    if (::stat(name.constData(), &st) != 0) {
        const bool folderThere = QFileInfo(m_folder).isDir();
        m_view->clear();
        // Byte offsets found in the old contents mean nothing once the view is cleared. Raising
        // m_loads makes a running search drop its hit, and -1 makes the next find() start from the
        // cursor line.
        ++m_loads;
        m_lastMatch = -1;
        if (!folderThere)
            showState(QStringLiteral("A pasta %1 não existe. A bobina aparece quando ela "
                                     "existir e a impressora imprimir.")
                          .arg(nativePath(m_folder)));
        else if (errno == ENOENT)
            showState(QStringLiteral("Aguardando a primeira impressão: %1 ainda não existe.")
                          .arg(nativePath(m_rollPath)));
        else
            showState(QStringLiteral("%1 não pode ser lida: %2")
                          .arg(nativePath(m_rollPath), QString::fromLocal8Bit(strerror(errno))));
        updateStatus();
        return;
    }
    // Checked before reload() gets the path: opening a FIFO for reading can block until something
    // writes to it, which would freeze the window.
    if (!S_ISREG(st.st_mode)) {
        m_view->clear();
        ++m_loads;
        m_lastMatch = -1;
        showState(QStringLiteral("%1 não é um arquivo comum (é uma pasta, um FIFO ou um "
                                 "dispositivo): a Bobina não o lê.")
                      .arg(nativePath(m_rollPath)));
        updateStatus();
        return;
    }
    const ostrel::LogDocument::Load load = m_view->reload(m_rollPath);
    // Just these two outcomes invalidate known offsets. After any other one m_loads and
    // m_lastMatch stay, so a search in progress may still deliver its hit and the next find()
    // continues from the last match.
    if (load == ostrel::LogDocument::Load::Full || load == ostrel::LogDocument::Load::Missing) {
        ++m_loads;
        m_lastMatch = -1;
    }
    if (load == ostrel::LogDocument::Load::Missing) {
        showState(QStringLiteral("%1 não pode ser lida.").arg(nativePath(m_rollPath)));
    } else if (m_view->lineCount() == 0) {
        showState(QStringLiteral("A bobina está vazia: aguardando a primeira impressão."));
    } else {
        // An empty text hides the banner, so a message from an earlier failure disappears once
        // there are lines to show.
        showState(QString());
    }
    updateStatus();
}

void BobinaWindow::updateStatus() {
    const qint64 lines = m_view->lineCount();
    if (lines == 0) {
        m_position->clear();
    } else {
        const RollDocument doc = m_view->documentAt(m_view->cursorLine());
        const QString where =
            QStringLiteral("Linha %1 de %2").arg(m_view->cursorLine() + 1).arg(lines);
        m_position->setText(
            doc.coo >= 0
                ? QStringLiteral("COO %1 · %2").arg(doc.coo, 6, 10, QLatin1Char('0')).arg(where)
                : where);
    }
    const qint64 fresh = m_view->newLines();
    m_newLines->setText(fresh == 1 ? QStringLiteral("1 linha nova ▼")
                                   : QStringLiteral("%1 linhas novas ▼").arg(fresh));
    // The text is set even for zero new lines, but the button is then hidden, so "0 linhas novas"
    // is not seen.
    m_newLines->setVisible(fresh > 0);
}

void BobinaWindow::openFind() {
    m_findBar->show();
    m_findText->setFocus();
    m_findText->selectAll();
}

// Searches from the cursor line, or from the last match while the cursor is still on its line. An
// empty query opens the find bar instead, which makes F3 useful before anything was typed.
void BobinaWindow::find(bool forward) {
    const QString query = m_findText->text();
    if (query.isEmpty()) {
        openFind();
        return;
    }
    // The search compares bytes, so the query is first converted to the roll's encoding. Without a
    // converted pattern there is nothing to look for, and the operator gets the same message as
    // when no roll is loaded.
    const std::optional<QByteArray> pattern = toWindows1252(query);
    if (!m_view->document().source() || !pattern) {
        statusBar()->showMessage(QStringLiteral("\"%1\" não está na bobina.").arg(query), 5000);
        return;
    }
    const qint64 lineStart = m_view->document().lineOffset(m_view->cursorLine());
    // Tells a repeated search from a new one. Say the last match is at offset 520 on a line
    // starting at 500. With the cursor still there, forward starts at 521 and backward at 520, so
    // another match on the same line can be found. If the cursor has moved to a line starting at
    // 900, both directions start at 900.
    const bool onMatchLine =
        m_lastMatch >= 0 && m_view->document().lineAtOffset(m_lastMatch) == m_view->cursorLine();
    Search search;
    search.pattern = *pattern;
    search.forward = forward;
    search.query = query;
    if (forward)
        search.from = onMatchLine ? m_lastMatch + 1 : lineStart;
    else
        search.from = onMatchLine ? m_lastMatch : lineStart;
    startSearch(search);
}

void BobinaWindow::startSearch(const Search& search) {
    // At most one worker exists. Assigning to m_searchThread while it is still joinable would end
    // the program, so the old one is stopped first.
    stopSearch();
    // The shared pointer is copied into the worker, which keeps the source alive even if the view
    // loads another one during the search.
    const std::shared_ptr<const ostrel::ByteSource> source = m_view->document().source();
    if (!source)
        return;
    // The end is fixed here, so lines printed after this point are not part of the search.
    const qint64 size = m_view->document().endOffset();
    // The number of bytes that may have to be read. In a roll of 10,000,000 bytes, from offset
    // 9,000,000, forward leaves 1,000,000, under the limit of 4,194,304, and is done at once;
    // backward leaves 9,000,000 and goes to the worker.
    const qint64 span = search.forward ? size - search.from : search.from;
    // A few MB take a few milliseconds: no reason to make the operator wait for a second step.
    constexpr qint64 kAtOnce = qint64(4) << 20;
    if (span <= kAtOnce) {
        searchDone(search, findInRoll(*source, size, search.pattern, search.from, search.forward));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Procurando... (Esc para parar)"));
    const quint64 loads = m_loads;
    const quint64 id = ++m_searchId;
    m_searchThread = std::thread([this, search, source, size, loads, id] {
        const qint64 hit =
            findInRoll(*source, size, search.pattern, search.from, search.forward, &m_searchCancel);
        // A cancelled worker posts nothing: stopSearch() is waiting in join() and clears the
        // message itself.
        if (m_searchCancel)
            return;
        // Widgets may be touched on the GUI thread only, so the hit is handed over as a queued
        // call and the worker then ends.
        QMetaObject::invokeMethod(
            this,
            [this, search, hit, loads, id] {
                // The worker may have posted its result just before it was stopped. Then either no
                // thread is joinable any more, or a newer search has raised m_searchId, and the
                // late result is dropped.
                if (id != m_searchId || !m_searchThread.joinable())
                    return; // stopped meanwhile
                // Joined before searchDone(), which can start the next search and assign to
                // m_searchThread. The wait is short, as posting this call was the worker's last
                // step.
                m_searchThread.join();
                if (loads == m_loads) // the roll was not read anew meanwhile
                    searchDone(search, hit);
                else
                    statusBar()->clearMessage();
            },
            Qt::QueuedConnection);
    });
}

// Does nothing when no worker is there, so callers need not check. Otherwise it blocks until the
// worker has returned.
void BobinaWindow::stopSearch() {
    if (!m_searchThread.joinable())
        return;
    // The order matters: the flag is raised before the join so that the worker can leave early,
    // and lowered after it, since a flag left up would cancel the next search and one lowered too
    // soon could be missed.
    m_searchCancel = true;
    m_searchThread.join();
    m_searchCancel = false;
    statusBar()->clearMessage();
}

// Handles the result of both kinds of search: search.coo >= 0 marks a jump to a document, anything
// else a text search.
void BobinaWindow::searchDone(const Search& search, qint64 hit) {
    const ostrel::LogDocument& doc = m_view->document();
    const qint64 line = hit >= 0 ? doc.lineAtOffset(hit) : -1;
    // The search reads the source's bytes directly, so it can hit a place for which the document
    // has no line number yet. Without this check the code below would work with line -1.
    if (hit >= 0 && line < 0) {
        statusBar()->showMessage(
            QStringLiteral("A bobina ainda está sendo lida; tente de novo em instantes."), 5000);
        return;
    }
    if (search.coo >= 0) {
        if (hit < 0) {
            statusBar()->showMessage(QStringLiteral("Nenhum documento com o COO %1 na bobina.")
                                         .arg(search.coo, 6, 10, QLatin1Char('0')),
                                     5000);
            return;
        }
        // The footer says the same COO; only the header's line, after its ruled line, counts.
        const std::vector<QByteArray> lines = doc.rawLines(line - 1, 2);
        if (line > 0 && lines.size() == 2 && documentCoo(lines[0], lines[1]) == search.coo) {
            statusBar()->clearMessage();
            m_view->reachDocument(m_view->documentAt(line).first);
            return;
        }
        // This hit was not a header with the wanted COO, so the same search goes on backward from
        // it. The start moves towards the beginning of the roll with each such hit, until a header
        // fits or nothing is left.
        Search on = search;
        on.from = hit;
        startSearch(on);
        return;
    }
    if (hit < 0) {
        statusBar()->showMessage(QStringLiteral("\"%1\" não foi encontrado %2.")
                                     .arg(search.query, search.forward
                                                            ? QStringLiteral("depois desta linha")
                                                            : QStringLiteral("antes desta linha")),
                                 5000);
        return;
    }
    statusBar()->clearMessage();
    m_lastMatch = hit;
    // The highlight wants a column within the line, not an offset in the roll: a hit at 520 on a
    // line starting at 500 gives column 20.
    m_view->setHighlight(line, qsizetype(hit - doc.lineOffset(line)), search.pattern.size());
    m_view->reachLine(line);
}

void BobinaWindow::goToCoo() {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("gotoCoo"));
    dialog.setWindowTitle(QStringLiteral("Ir para o documento"));
    dialog.setLabelText(QStringLiteral("&COO do documento:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("Ir"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // The box's own layout fits its label and field only, and a title bar would cut its
    // caption: the field is made as wide as the caption needs (the layout sets the box's size).
    if (auto* field = dialog.findChild<QLineEdit*>(); field && dialog.layout()) {
        const QMargins margins = dialog.layout()->contentsMargins();
        // The margins lie outside the field but count towards the box's width, so they are taken
        // off. If the caption needs 320 pixels and the margins are 11 on each side, the field gets
        // at least 298, or its own size hint if that is wider.
        field->setMinimumWidth(std::max(field->sizeHint().width(),
                                        captionWidth(dialog) - margins.left() - margins.right()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString text = dialog.textValue().trimmed();
    bool ok = false;
    const int coo = text.toInt(&ok);
    // The length is checked besides the value because toInt() ignores leading zeros: "0000042"
    // gives 42 but has seven characters and is refused. An empty text fails in toInt().
    if (!ok || coo < 0 || coo > 999999 || text.size() > 6) {
        QMessageBox::warning(this, QStringLiteral("Bobina"),
                             QStringLiteral("'%1' não é um COO: são até 6 algarismos.").arg(text));
        return;
    }
    Search search;
    search.coo = coo;
    // Padded to six digits, so 42 is searched as "COO:000042". The offset below is read after the
    // dialog has closed, so documents loaded while it was open are included.
    search.pattern = QStringLiteral("COO:%1").arg(coo, 6, 10, QLatin1Char('0')).toLatin1();
    // From the end: the newest document of that number (a memory reset starts the COO over).
    search.from = m_view->document().endOffset();
    search.forward = false;
    startSearch(search);
}

void BobinaWindow::goToDocument(bool next) {
    const qint64 line = m_view->cursorLine();
    const qint64 start =
        next ? m_view->nextDocumentStart(line) : m_view->previousDocumentStart(line);
    // A negative start means there is no document in that direction; the cursor then stays where
    // it is.
    if (start < 0) {
        statusBar()->showMessage(next ? QStringLiteral("Este é o último documento.")
                                      : QStringLiteral("Este é o primeiro documento."),
                                 3000);
        return;
    }
    m_view->reachDocument(start);
}

// Widens the selection to whole documents: from the first line of the document where it begins to
// the last line of the one where it ends, both inclusive. On an empty roll it returns false and
// leaves the two outputs untouched.
bool BobinaWindow::selectedDocuments(qint64* first, qint64* last) {
    if (m_view->lineCount() == 0)
        return false;
    *first = m_view->documentAt(m_view->selectionFirst()).first;
    *last = m_view->documentAt(m_view->selectionLast()).last;
    return true;
}

void BobinaWindow::copyDocuments() {
    qint64 first = 0;
    qint64 last = 0;
    if (!selectedDocuments(&first, &last))
        return;
    if (last - first + 1 > kMostCopiedLines) {
        statusBar()->showMessage(QStringLiteral("Documentos grandes demais para copiar."), 5000);
        return;
    }
    QString text;
    for (const PaperLine& line : m_view->paperLines(first, last)) {
        QString shown = line.text;
        // Spaces at the end of a line are dropped, while those at the start stay, since they hold
        // the layout of the paper. A line of nothing but spaces becomes an empty line, so the line
        // count is kept.
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        text += shown + QLatin1Char('\n');
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    // The same text is offered a second time under a type that names its encoding, for programs
    // that ask for that one. The clipboard takes ownership of mime, so it is not deleted here.
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    QApplication::clipboard()->setMimeData(mime);
    statusBar()->showMessage(QStringLiteral("%1 linhas copiadas.").arg(last - first + 1), 3000);
}

void BobinaWindow::saveDocuments() {
    qint64 first = 0;
    qint64 last = 0;
    if (!selectedDocuments(&first, &last))
        return;
    if (last - first + 1 > kMostSavedLines) {
        QMessageBox::warning(this, QStringLiteral("Bobina"),
                             QStringLiteral("São %1 linhas: salve até %2 linhas de cada vez "
                                            "(selecione menos documentos).")
                                 .arg(last - first + 1)
                                 .arg(kMostSavedLines));
        return;
    }
    // With several documents selected, the suggested name comes from the first one: COO 42 gives
    // "coo-000042.png".
    const RollDocument doc = m_view->documentAt(first);
    const QString suggested = QDir(m_folder).filePath(
        doc.coo >= 0 ? QStringLiteral("coo-%1.png").arg(doc.coo, 6, 10, QLatin1Char('0'))
                     : QStringLiteral("bobina.png"));
    QFileDialog dialog(this, QStringLiteral("Salvar documento"), suggested);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Imagem PNG (*.png)"), QStringLiteral("PDF (*.pdf)")});
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // An extension of .pdf or .png in the name wins over the chosen filter. With the PDF filter,
    // "a.png" is saved as PNG and "a" as PDF; with the PNG filter, "a.pdf" is still a PDF. Any
    // other extension leaves the choice to the filter.
    const bool pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
                     (dialog.selectedNameFilter().startsWith(QLatin1String("PDF")) &&
                      !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive));
    // Done after the format is settled, as the added extension follows from it: "a" becomes
    // "a.pdf" or "a.png".
    if (QFileInfo(path).suffix().isEmpty())
        path += pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    const std::vector<PaperLine> lines = m_view->paperLines(first, last);
    // The format is passed to save() explicitly, because the name may carry an extension from
    // which Qt could not tell it.
    const bool ok = pdf ? writePaperPdf(path, lines, m_view->columns(), m_view->font())
                        : paperImage(lines, m_view->columns(), m_view->font()).save(path, "PNG");
    if (!ok) {
        QMessageBox::warning(this, QStringLiteral("Bobina"),
                             QStringLiteral("Não foi possível gravar %1.").arg(nativePath(path)));
        return;
    }
    statusBar()->showMessage(QStringLiteral("Salvo em %1.").arg(nativePath(path)), 5000);
}

} // namespace bobina
