package bridgetest;

import java.util.ArrayList;
import java.util.List;

// What reached the Java side, in order, as "method(args)".
public final class Calls {
    private static final List<String> calls = new ArrayList<>();
    private static Thread lastThread;

    private Calls() {}

    public static synchronized void record(String call) {
        calls.add(call);
        lastThread = Thread.currentThread();
    }

    // Every call since the last take.
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static synchronized Thread lastThread() {
        return lastThread;
    }
}
