// Calls: what the test doubles of the Android classes were asked, in order, and which calls must throw.
package doubles;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

public final class Calls {
    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> failing = new HashSet<>();

    private Calls() {}

    /** Records "name(arg, arg)"; throws when the test asked `name` to fail. */
    public static synchronized void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
        if (failing.contains(name)) throw new IllegalStateException(name + " failed");
    }

    /** The calls since the last take, one per line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** Makes every later call of `name` ("Toast.show") throw after it is recorded. */
    public static synchronized void fail(String name) {
        failing.add(name);
    }

    public static synchronized void reset() {
        calls.clear();
        failing.clear();
    }
}
