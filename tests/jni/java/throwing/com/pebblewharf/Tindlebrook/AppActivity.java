package com.pebblewharf.Tindlebrook;

/** A host app whose advert preparation always fails. */
public final class AppActivity {
    private static final StringBuilder calls = new StringBuilder();

    private AppActivity() {}

    public static void cacheInterstitial() {
        record("cacheInterstitial");
        throw new IllegalStateException("no advert network");
    }

    public static void showInterstitial() {
        record("showInterstitial");
    }

    public static synchronized String getCalls() {
        return calls.toString();
    }

    private static synchronized void record(String method) {
        if (calls.length() > 0) {
            calls.append(' ');
        }
        calls.append(method);
    }
}
