#pragma once

class Printer;
class Dialogs;
class FormRegistry;
struct RunValues;

// What every form works with, handed in at construction.
struct FormContext {
    Printer& printer;
    Dialogs& dialogs;
    RunValues& values;
    FormRegistry& registry;
};
