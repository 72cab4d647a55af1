/*
 * Opens a connection of its own to the session's display, goes through the root window's direct
 * children and returns those that bear exactly the wanted name and are viewable, in the server's
 * stacking order, bottom first. It throws when the display cannot be opened, while a window that
 * fails a query is just left out.
 */
#include "ViewableWindows.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

std::vector<e2e::WindowId> viewableWindowsNamed(const e2e::WineSession& session, std::string_view name) {
    struct DisplayCloser {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(session.display.c_str()));
    if (!display) throw e2e::HarnessError("cannot open X display " + session.display);
    // A window may vanish while it is looked at; that is no error here.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    // Without a window manager Wine's windows are the root window's children.
    std::vector<e2e::WindowId> found;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count)) {
        for (unsigned index = 0; index < count; ++index) {
            char* windowName = nullptr;
            if (!XFetchName(display.get(), children[index], &windowName) || !windowName) continue;
            const bool named = name == windowName;
            XFree(windowName);
            XWindowAttributes attributes{};
            if (named && XGetWindowAttributes(display.get(), children[index], &attributes) &&
                attributes.map_state == IsViewable)
                found.push_back(children[index]);
        }
        XFree(children);
    }
    // Waits until the server has handled the requests, so late errors still meet the ignoring
    // handler; the handler is process-wide and goes back only then.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return found;
}
