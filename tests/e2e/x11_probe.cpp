// A small X11 helper for the end-to-end test: politely closes a window, and measures how
// varied a rectangle of a window's picture is (a blank play field has a single colour).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

int Close(Display* display, Window window) {
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

// Prints the number of distinct colours in the rectangle and writes it as a PPM picture.
int Shot(Display* display, Window window, int x, int y, int w, int h, const char* out) {
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "cannot read the window's picture\n");
        return 2;
    }
    std::set<unsigned long> colours;
    FILE* file = out ? std::fopen(out, "wb") : nullptr;
    if (file) std::fprintf(file, "P6\n%d %d\n255\n", w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const unsigned long pixel = XGetPixel(image, col, row);
            colours.insert(pixel);
            if (file) {
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, file);
            }
        }
    if (file) std::fclose(file);
    XDestroyImage(image);
    std::printf("%zu\n", colours.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_probe close WINDOW | shot WINDOW X Y W H [OUT.ppm]\n");
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const std::string command = argv[1];
    int result = 1;
    if (command == "close")
        result = Close(display, window);
    else if (command == "shot" && argc >= 7)
        result = Shot(display, window, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                      std::atoi(argv[6]), argc > 7 ? argv[7] : nullptr);
    XCloseDisplay(display);
    return result;
}
