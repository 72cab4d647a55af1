// The start-up procedure: the switch at the start of the argument string
// chooses the settings dialog, the saver, or nothing at all.

#include "runtime/Application.h"
#include "saver/frmSaver.h"
#include "settings/frmConfig.h"

#include <cwctype>
#include <string>

void Main() {
    std::wstring switchText = forms::argumentString().substr(0, 2);
    for (wchar_t& c : switchText) c = static_cast<wchar_t>(std::towupper(c));

    if (switchText == L"/C") {
        // Modeless and without an owner; the program lives while it is loaded.
        forms::DefaultInstance<frmConfig>().Show();
        return;
    }
    if (switchText != L"/S") return;  // nothing loaded: the program ends

    if (forms::previousInstanceFlag() != forms::False) forms::endProgram();
    // Its Load handler runs the whole saver and ends the program.
    forms::Load(forms::DefaultInstance<frmSaver>());
}
