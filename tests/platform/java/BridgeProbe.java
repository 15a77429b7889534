import java.util.ArrayList;
import java.util.List;

// The Java side the bridge tests call: echoes strings back and records what it was given.
public class BridgeProbe {
    public static final List<String> calls = new ArrayList<>();
    private static final BridgeProbe instance = new BridgeProbe();

    public static Object getObj() {
        return instance;
    }

    public static String echo(String text) {
        calls.add("echo:" + text);
        return text;
    }

    public static int codePoints(String text) {
        return text.codePointCount(0, text.length());
    }

    public static void doLogin() {
        calls.add("doLogin");
    }

    public String sendRoleInfo(String name, Object self, int level) {
        calls.add("sendRoleInfo:" + name + ":" + level + ":" + (self == this));
        return name + "#" + level;
    }

    public static String lastCall() {
        return calls.isEmpty() ? "" : calls.get(calls.size() - 1);
    }
}
