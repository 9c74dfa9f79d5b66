#pragma once
// What the X server says about this process's shown top-level windows: their
// titles, which window each is transient for and their stacking order (the
// last one is in front). For tests that check a dialog comes up over its
// frame; link the test with X11.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>
#include <vector>

struct ShownTopWindow {
  Window id = 0;
  std::string title;
  Window transientFor = 0;
};

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME.
inline std::string TitleOf(Display* display, Window window) {
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", True);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
  if (netName != None && utf8 != None &&
      XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), items);
  }
  if (data) XFree(data);
  char* name = nullptr;
  if (title.empty() && XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

// Bottom to top, as the server stacks them.
inline std::vector<ShownTopWindow> ShownTopWindowsOfThisProcess() {
  std::vector<ShownTopWindow> shown;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return shown;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      bool ours = pidAtom != None &&
                  XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                     &after, &data) == Success &&
                  data && items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
      if (data) XFree(data);
      if (!ours) continue;
      ShownTopWindow window;
      window.id = children[i];
      window.title = TitleOf(display, children[i]);
      XGetTransientForHint(display, children[i], &window.transientFor);
      shown.push_back(window);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return shown;
}
