// The settings dialog's window as the system sees it, in-process: what the
// end-to-end tests cannot read from the X display.

#include "settings/frmConfig.h"

#include <gtest/gtest.h>

namespace {

// WIC decodes the tile when the dialog loads; it needs COM on this thread.
const forms::ComApartment com;

TEST(SettingsDialog, IsABorderlessOwnerlessToolWindowWithTheProgramIcon) {
    frmConfig& dialog = forms::DefaultInstance<frmConfig>();
    dialog.Show();
    const HWND window = dialog.hWnd();

    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_FALSE(::IsZoomed(window) || ::IsIconic(window));
    // A tool window gets no taskbar button.
    const LONG extendedStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_TRUE(extendedStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(extendedStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), nullptr);

    // Both sizes of the program icon, the one the executable carries.
    for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
        const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, size, 0));
        ICONINFO info{};
        ASSERT_TRUE(icon && ::GetIconInfo(icon, &info)) << "icon size " << size;
        const forms::UniqueBitmap colour(info.hbmColor);
        const forms::UniqueBitmap mask(info.hbmMask);
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, ::GetSystemMetrics(size == ICON_BIG ? SM_CXICON : SM_CXSMICON));
    }
}

}  // namespace
