package com.pebblewharf.Tindlebrook;

/**
 * A host app with methods of the game's names, but none of them static with
 * the signature "()V".
 */
public final class AppActivity {
    public void cacheInterstitial() {}

    public static int showInterstitial() {
        return 1;
    }

    public static String getCalls() {
        return "";
    }
}
