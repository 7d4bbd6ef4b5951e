/* plain_flash: the plainest possible flash, to compare a program's flash timing against.
 *
 * A bare Xlib window titled "PlainFlash" (634x342, the main window's client size). On F5 or a
 * left click it fills the strip 38,112 533x25 (where the main window shows its string) black and
 * waits for the X server to have done it (XSync), sleeps until an absolute CLOCK_MONOTONIC deadline
 * DISPLAY_MS after the moment it sent the fill, fills the strip white and XSyncs again. Nothing
 * else runs: what a probe measures beyond DISPLAY_MS here is what the X server and the machine
 * add, which any program shares.
 *
 * Each flash prints its own record of when the requests were sent and answered:
 *   plain trial N: shown D ms (D=DISPLAY_MS) show_sent=.. show_synced=.. hide_sent=.. hide_synced=..
 *
 * usage: plain_flash DISPLAY_MS */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kWidth = 634, kHeight = 342, kStripX = 38, kStripY = 112, kStripW = 533, kStripH = 25 };

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static void sleep_until_ms(double deadline) {
    struct timespec ts;
    ts.tv_sec = (time_t)(deadline / 1e3);
    ts.tv_nsec = (long)fmod(deadline * 1e6, 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) != 0) {
        /* interrupted by a signal: sleep on to the same deadline */
    }
}

static int is_trigger(const XEvent *event) {
    if (event->type == KeyPress) {
        XKeyEvent key = event->xkey;
        return XLookupKeysym(&key, 0) == XK_F5;
    }
    return event->type == ButtonPress && event->xbutton.button == Button1;
}

int main(int argc, char **argv) {
    const double display_ms = argc > 1 ? atof(argv[1]) : 100;
    Display *dpy = XOpenDisplay(NULL);
    int screen, flashes = 0;
    Window window;
    GC gc;
    if (argc != 2 || display_ms <= 0) {
        fputs("usage: plain_flash DISPLAY_MS\n", stderr);
        return 2;
    }
    if (!dpy) {
        fputs("plain_flash: cannot open the display\n", stderr);
        return 2;
    }
    screen = DefaultScreen(dpy);
    window = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 0, 0, kWidth, kHeight, 0, 0,
                                 WhitePixel(dpy, screen));
    XStoreName(dpy, window, "PlainFlash");
    XSelectInput(dpy, window, KeyPressMask | ButtonPressMask);
    XMapWindow(dpy, window);
    gc = XCreateGC(dpy, window, 0, NULL);
    setvbuf(stdout, NULL, _IOLBF, 0);

    for (;;) {
        XEvent event;
        double show_sent, show_synced, hide_sent, hide_synced;
        XNextEvent(dpy, &event);
        if (!is_trigger(&event)) continue;

        XSetForeground(dpy, gc, BlackPixel(dpy, screen));
        XFillRectangle(dpy, window, gc, kStripX, kStripY, kStripW, kStripH);
        show_sent = now_ms();
        XSync(dpy, False);
        show_synced = now_ms();

        sleep_until_ms(show_sent + display_ms);

        XSetForeground(dpy, gc, WhitePixel(dpy, screen));
        XFillRectangle(dpy, window, gc, kStripX, kStripY, kStripW, kStripH);
        hide_sent = now_ms();
        XSync(dpy, False);
        hide_synced = now_ms();

        printf("plain trial %d: shown %.3f ms (D=%g) show_sent=%.3f show_synced=%.3f "
               "hide_sent=%.3f hide_synced=%.3f\n",
               ++flashes, hide_sent - show_sent, display_ms, show_sent, show_synced, hide_sent,
               hide_synced);
    }
}
