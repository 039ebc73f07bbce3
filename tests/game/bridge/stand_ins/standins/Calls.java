package standins;

import java.util.ArrayList;
import java.util.List;

// Every call that reached the Java stand-ins, in order, as "method(args)" with the step of the
// game it came in. A test that counts its steps sets the step (0 until then: during the start).
public final class Calls {
    public record Call(int step, String text) {
        @Override
        public String toString() {
            return step + ":" + text;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static int step;
    private static Thread lastThread;

    private Calls() {}

    public static synchronized void setStep(int current) {
        step = current;
    }

    public static synchronized void record(String text) {
        calls.add(new Call(step, text));
        lastThread = Thread.currentThread();
    }

    // Every call since the last take.
    public static synchronized List<Call> take() {
        List<Call> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    // The texts of every call since the last take.
    public static List<String> takeTexts() {
        return take().stream().map(Call::text).toList();
    }

    // The thread the last call came on.
    public static synchronized Thread lastThread() {
        return lastThread;
    }
}
