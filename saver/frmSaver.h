#pragma once

#include "runtime/Controls.h"

class frmSaver : public forms::Form {
public:
    frmSaver();

private:
    void Form_Load() override;
};
