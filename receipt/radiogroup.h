#pragma once

class QButtonGroup;
class QGroupBox;

// A radio group: the radio buttons of a group box, numbered 0 to n-1 in their order, so that
// the group's checkedId() is the index of the chosen item (-1 when none is).
QButtonGroup* radioGroup(QGroupBox* box);
