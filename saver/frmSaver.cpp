#include "saver/frmSaver.h"

#include "runtime/Application.h"

frmSaver::frmSaver() : forms::Form({.caption = L"Lorvenna Screen Saver", .borderStyle = forms::BorderStyle::None}) {}

void frmSaver::Form_Load() { forms::End(); }
