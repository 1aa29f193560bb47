package com.pebblewharf.Tindlebrook;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop host app: it answers the game's two advert calls by recording
 * them, and says so on standard error unless the system property
 * "tindlebrook.host.quiet" is true.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    /** Asked by every main menu: get an interstitial advert ready. */
    public static void cacheInterstitial() {
        record("cacheInterstitial");
    }

    /** Asked by every level selection: show the advert got ready. */
    public static void showInterstitial() {
        record("showInterstitial");
    }

    /** The calls so far, in order, separated by spaces. */
    public static synchronized String getCalls() {
        return String.join(" ", calls);
    }

    /** Forgets the calls so far. */
    public static synchronized void clearCalls() {
        calls.clear();
    }

    private static synchronized void record(String method) {
        calls.add(method);
        if (!Boolean.getBoolean("tindlebrook.host.quiet")) {
            System.err.println("AppActivity: " + method);
        }
    }
}
