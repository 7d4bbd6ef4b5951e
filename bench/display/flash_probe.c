/* flash_probe: how long a flashed strip of a window really stays on screen, seen from outside the
 * program that draws it.
 *
 * The probe is an ordinary X client. It asks the X server (DAMAGE extension, raw rectangles) to
 * report every change of the target window's pixels, and stamps each report with CLOCK_MONOTONIC
 * the moment its socket becomes readable. A trial presses a key (or clicks) through XTEST, takes
 * the first change inside the region of interest as "shown" and the next separate change there
 * as "hidden"; the difference is the time the X server really showed the strip, whatever the
 * drawing program believes it painted.
 *
 * Run `flash_probe -h` for the options. Every trial prints one line
 *   trial N: shown D ms (server S ms) trig->show L ms err E ms roi-events ... abs T_SHOW T_HIDE
 * and the run ends with one summary line that scripts read:
 *   summary trials=N median=M worst=W min=A max=B      (errors against -e, ms)
 * The exit status is 0 when every trial was measured. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <math.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static const char usage[] =
    "usage: flash_probe (-t TITLE | -i WINDOW_ID) [options]\n"
    "  -t TITLE    the top-level window whose _NET_WM_NAME (or WM_NAME) is exactly TITLE\n"
    "  -i ID       the window with this id (0x hex or decimal)\n"
    "  -r X,Y,W,H  region of interest in window coordinates (default: the whole window)\n"
    "  -k KEYSYM   trigger each trial with a key press and release (default F5)\n"
    "  -c X,Y      trigger with a left click at these window coordinates instead\n"
    "  -n          no trigger: wait for each flash to come by itself\n"
    "  -f          give the window the input focus first (needed without a window manager)\n"
    "  -p          pixel mode: shown = the region differs from its image before the trigger,\n"
    "              hidden = it equals that image again (one XGetImage per damage report)\n"
    "  -g MS       without -p, damage closer than this to the previous damage in the region\n"
    "              belongs to the same repaint (default 0.5)\n"
    "  -N N        measured trials (default 10)\n"
    "  -W N        warm-up trials first, printed but not counted (default 0)\n"
    "  -e MS       requested display time; errors are reported against it\n"
    "  -q MS       quiet time in the region before each trigger (default 300)\n"
    "  -T MS       give up on a phase after this long (default 3 * expected + 5000)\n"
    "  -w S        wait up to S seconds for the window to be mapped (default 10)\n"
    "  -v          log every damage report\n";

static Display *dpy;
static int damage_event;  /* event code of DamageNotify on this display */
static int verbose;
static int pixel_mode;
static Window target;
static int rx, ry, rw, rh;    /* region of interest, window coordinates */
static double arrival;        /* monotonic ms at which the events now queued were read */
static double log_origin;     /* -v prints times relative to this */
static XImage *before_image;  /* the region before the trigger (pixel mode) */

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static void die(const char *message) {
    fprintf(stderr, "flash_probe: %s\n", message);
    exit(2);
}

static int title_is(Window w, const char *title) {
    static Atom net_wm_name;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *value = NULL;
    char *name = NULL;
    int same = 0;
    if (!net_wm_name) net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (XGetWindowProperty(dpy, w, net_wm_name, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &value) == Success &&
        value) {
        same = format == 8 && strlen(title) == count && memcmp(value, title, count) == 0;
        XFree(value);
        if (same) return 1;
    }
    if (XFetchName(dpy, w, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

/* Depth-first search under `w` for a viewable window titled `title`. */
static Window find_titled(Window w, const char *title) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count, i;
    XWindowAttributes wa;
    if (title_is(w, title) && XGetWindowAttributes(dpy, w, &wa) && wa.map_state == IsViewable)
        return w;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return 0;
    for (i = 0; i < count && !found; i++) found = find_titled(children[i], title);
    if (children) XFree(children);
    return found;
}

static int in_region(const XRectangle *a) {
    return a->x < rx + rw && rx < a->x + a->width && a->y < ry + rh && ry < a->y + a->height;
}

/* The next damage report, waiting until `deadline` (monotonic ms) at the latest. Returns 0 on
 * time-out. `*at` is when the report reached the probe: the moment poll() found the socket
 * readable (every event of one read shares it). */
static int next_damage(XDamageNotifyEvent *out, double deadline, double *at) {
    for (;;) {
        XEvent event;
        if (XQLength(dpy) == 0) {
            double left = deadline - now_ms();
            struct pollfd socket = {ConnectionNumber(dpy), POLLIN, 0};
            struct timespec wait;
            if (left <= 0) return 0;
            if (left > 1e9) left = 1e9;
            wait.tv_sec = (time_t)(left / 1e3);
            wait.tv_nsec = (long)fmod(left * 1e6, 1e9);
            if (ppoll(&socket, 1, &wait, NULL) <= 0) continue;
            arrival = now_ms();
            XEventsQueued(dpy, QueuedAfterReading);
            continue;
        }
        XNextEvent(dpy, &event);
        if (event.type != damage_event) continue;
        memcpy(out, &event, sizeof *out);
        *at = arrival;
        if (verbose)
            printf("  damage %+10.3f ms  rect %4d,%-4d %4ux%-4u more=%d server=%lu%s\n",
                   arrival - log_origin, out->area.x, out->area.y, out->area.width,
                   out->area.height, out->more, out->timestamp,
                   in_region(&out->area) ? "  [region]" : "");
        return 1;
    }
}

static XImage *grab_region(void) {
    XImage *image = XGetImage(dpy, target, rx, ry, (unsigned)rw, (unsigned)rh, AllPlanes, ZPixmap);
    /* Events read during the round trip arrived before now. */
    arrival = now_ms();
    if (!image) die("XGetImage failed");
    return image;
}

static int region_as_before(void) {
    XImage *image = grab_region();
    int y, same = 1;
    size_t row = (size_t)rw * (size_t)image->bits_per_pixel / 8;
    for (y = 0; y < rh && same; y++)
        same = memcmp(image->data + (long)y * image->bytes_per_line,
                      before_image->data + (long)y * before_image->bytes_per_line, row) == 0;
    XDestroyImage(image);
    return same;
}

/* Swallows damage until the region has been quiet for `quiet` ms; returns the reports seen in it. */
static int settle(double quiet) {
    XDamageNotifyEvent event;
    int count = 0;
    double at, last = now_ms();
    while (next_damage(&event, last + quiet, &at))
        if (in_region(&event.area)) {
            count++;
            last = at;
        }
    return count;
}

static void trigger(const char *key, int click_x, int click_y) {
    if (click_x >= 0) {
        int x, y;
        Window child;
        XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), click_x, click_y, &x, &y,
                              &child);
        XTestFakeMotionEvent(dpy, -1, x, y, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 0);
    } else {
        KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
        if (!code) die("unknown key");
        XTestFakeKeyEvent(dpy, code, True, 0);
        XTestFakeKeyEvent(dpy, code, False, 0);
    }
    XFlush(dpy);
    /* Xlib may read events while it writes; those arrived after the trigger went out, not when
     * the socket was last polled. */
    arrival = now_ms();
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median_of(double *values, int n) {
    qsort(values, (size_t)n, sizeof *values, by_value);
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static void print_stats(const char *what, const double *values, int n) {
    double *sorted = malloc((size_t)n * sizeof *sorted);
    double median;
    if (!sorted) die("out of memory");
    memcpy(sorted, values, (size_t)n * sizeof *sorted);
    median = median_of(sorted, n);
    printf("%s: n=%d median %.3f  min %.3f  max %.3f ms\n", what, n, median, sorted[0],
           sorted[n - 1]);
    free(sorted);
}

int main(int argc, char **argv) {
    const char *title = NULL, *key = "F5";
    int option, trials = 10, warm_up = 0, no_trigger = 0, focus = 0, click_x = -1, click_y = -1;
    int region_given = 0, wait_s = 10, i, measured = 0, latencies = 0, base, error_base, major,
        minor;
    double expected = -1, gap = 0.5, quiet = 300, give_up = -1;
    double *durations, *errors, *trigger_latency;
    XWindowAttributes wa;

    while ((option = getopt(argc, argv, "t:i:r:k:c:nfpg:N:W:e:q:T:w:vh")) != -1) {
        switch (option) {
            case 't': title = optarg; break;
            case 'i': target = strtoul(optarg, NULL, 0); break;
            case 'r': region_given = sscanf(optarg, "%d,%d,%d,%d", &rx, &ry, &rw, &rh) == 4; break;
            case 'k': key = optarg; break;
            case 'c':
                if (sscanf(optarg, "%d,%d", &click_x, &click_y) != 2) die("bad -c");
                break;
            case 'n': no_trigger = 1; break;
            case 'f': focus = 1; break;
            case 'p': pixel_mode = 1; break;
            case 'g': gap = atof(optarg); break;
            case 'N': trials = atoi(optarg); break;
            case 'W': warm_up = atoi(optarg); break;
            case 'e': expected = atof(optarg); break;
            case 'q': quiet = atof(optarg); break;
            case 'T': give_up = atof(optarg); break;
            case 'w': wait_s = atoi(optarg); break;
            case 'v': verbose = 1; break;
            default: fputs(usage, option == 'h' ? stdout : stderr); return option == 'h' ? 0 : 2;
        }
    }
    if ((!title && !target) || trials < 1 || warm_up < 0) {
        fputs(usage, stderr);
        return 2;
    }
    if (give_up < 0) give_up = 3 * (expected > 0 ? expected : 1000) + 5000;
    setvbuf(stdout, NULL, _IOLBF, 0);
    log_origin = now_ms();

    if (!(dpy = XOpenDisplay(NULL))) die("cannot open the display");
    if (!XDamageQueryExtension(dpy, &damage_event, &error_base)) die("no DAMAGE extension");
    damage_event += XDamageNotify;
    if (!XTestQueryExtension(dpy, &base, &error_base, &major, &minor)) die("no XTEST extension");

    for (i = 0; i < wait_s * 20; i++, usleep(50000)) {
        if (title) target = find_titled(DefaultRootWindow(dpy), title);
        if (target && XGetWindowAttributes(dpy, target, &wa) && wa.map_state == IsViewable) break;
    }
    if (i == wait_s * 20) die("window not found or not mapped");
    if (!region_given) {
        rx = ry = 0;
        rw = wa.width;
        rh = wa.height;
    }
    if (rw <= 0 || rh <= 0 || rx < 0 || ry < 0 || rx + rw > wa.width || ry + rh > wa.height)
        die("region outside the window");
    printf("window 0x%lx %dx%d depth %d, region %d,%d %dx%d\n", target, wa.width, wa.height,
           wa.depth, rx, ry, rw, rh);
    XDamageCreate(dpy, target, XDamageReportRawRectangles);
    if (focus) XSetInputFocus(dpy, target, RevertToParent, CurrentTime);
    XSync(dpy, False);
    arrival = now_ms();

    durations = calloc((size_t)trials, sizeof *durations);
    errors = calloc((size_t)trials, sizeof *errors);
    trigger_latency = calloc((size_t)trials, sizeof *trigger_latency);
    if (!durations || !errors || !trigger_latency) die("out of memory");

    for (i = -warm_up; i < trials; i++) {
        XDamageNotifyEvent event;
        double at, triggered, shown = 0, hidden = 0, last;
        unsigned long server_shown = 0, server_hidden = 0;
        int show_events = 0, hide_events = 1, later_events;
        const char *tag = i < 0 ? "warm-up trial" : "trial";

        settle(quiet);
        if (pixel_mode) {
            if (before_image) XDestroyImage(before_image);
            before_image = grab_region();
        }
        log_origin = triggered = now_ms();
        if (!no_trigger) {
            trigger(key, click_x, click_y);
            triggered = now_ms();
        }
        /* Shown: the first change of the region. */
        while (next_damage(&event, no_trigger ? 1e300 : triggered + give_up, &at)) {
            if (in_region(&event.area) && (!pixel_mode || !region_as_before())) {
                shown = at;
                server_shown = event.timestamp;
                show_events = 1;
                break;
            }
        }
        if (!show_events) {
            printf("%s %d: no change in the region after the trigger (timed out)\n", tag, i + 1);
            continue;
        }
        if (verbose) {
            log_origin = shown;
            printf("  -- shown at %.3f (monotonic ms)\n", shown);
        }
        /* Hidden: the next repaint of the region that is not part of the showing one. */
        last = shown;
        while (next_damage(&event, shown + give_up, &at)) {
            if (!in_region(&event.area)) continue;
            if (pixel_mode ? region_as_before() : at - last >= gap) {
                hidden = at;
                server_hidden = event.timestamp;
                break;
            }
            show_events++;
            last = at;
        }
        if (!hidden) {
            printf("%s %d: shown but never hidden (timed out)\n", tag, i + 1);
            continue;
        }
        /* The rest of the hiding repaint, then whatever follows before the region is quiet. */
        for (last = hidden; next_damage(&event, last + gap, &at);)
            if (in_region(&event.area)) {
                hide_events++;
                last = at;
            }
        later_events = settle(quiet);

        printf("%s %d: shown %.3f ms (server %ld ms)", tag, i + 1, hidden - shown,
               (long)(server_hidden - server_shown));
        if (!no_trigger) printf("  trig->show %.3f ms", shown - triggered);
        if (expected >= 0) printf("  err %+.3f ms", hidden - shown - expected);
        printf("  roi-events show %d hide %d later %d  abs %.3f %.3f\n", show_events, hide_events,
               later_events, shown, hidden);
        if (i < 0) continue;
        durations[measured] = hidden - shown;
        errors[measured] = durations[measured] - expected;
        if (!no_trigger) trigger_latency[latencies++] = shown - triggered;
        measured++;
    }

    printf("--- %d/%d trials measured\n", measured, trials);
    if (measured) print_stats("duration", durations, measured);
    if (measured && expected >= 0) {
        double worst = errors[0], median;
        for (i = 1; i < measured; i++)
            if (fabs(errors[i]) > fabs(worst)) worst = errors[i];
        print_stats("error vs expected", errors, measured);
        median = median_of(errors, measured); /* sorts `errors` */
        printf("summary trials=%d median=%.3f worst=%.3f min=%.3f max=%.3f\n", measured, median,
               worst, errors[0], errors[measured - 1]);
    }
    if (latencies) print_stats("trigger->shown latency", trigger_latency, latencies);
    free(durations);
    free(errors);
    free(trigger_latency);
    if (before_image) XDestroyImage(before_image);
    XCloseDisplay(dpy);
    return measured == trials ? 0 : 1;
}
