package gamecheck;

import java.util.ArrayList;
import java.util.List;

// Every call that reached the Java stand-ins, in order, with the step of the game it came in.
public final class Calls {
    public record Call(int step, String text) {
        @Override
        public String toString() {
            return step + ":" + text;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static int step;

    private Calls() {}

    // The test counts the steps it has made; calls made during step n carry n (0: during start).
    static synchronized void setStep(int current) {
        step = current;
    }

    public static synchronized void record(String text) {
        calls.add(new Call(step, text));
    }

    // Every call since the last take.
    static synchronized List<Call> take() {
        List<Call> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
