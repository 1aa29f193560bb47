package hosttest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Class loaders that see a chosen set of classes and nothing of the class path. */
public final class Loaders {
    private Loaders() {}

    /** Sees the JDK's classes and the class folder `folder`. */
    public static ClassLoader isolated(String folder) throws Exception {
        return new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, null);
    }

    /** Sees the JDK's classes only. */
    public static ClassLoader jdkOnly() {
        return new URLClassLoader(new URL[0], null);
    }
}
