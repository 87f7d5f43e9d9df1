#pragma once

#include <QString>

class Dialogs;

// Why Calvora cannot work in `folder`, in the operator's words; empty when it can. The virtual
// printer keeps its memory, paper roll and lock there and Calvora writes its files there, so a
// folder it cannot write would only show up later as a printer "off line".
QString workingFolderProblem(const QString& folder);

// Enters the working folder of this run (the user's data folder, created on first use, or the
// current one) and makes sure Calvora can write there. When it cannot, the operator is told what
// is wrong and with which folder, in a box (a start from the menu has no terminal) and on
// stderr, and the answer is false.
bool enterWorkingFolderOrExplain(bool userData, Dialogs& dialogs);
