package Jni;

import java.util.ArrayList;
import java.util.List;

// A stand-in for the game's activity: records every call the library makes, with its arguments.
public class RecordingActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final RecordingActivity instance = new RecordingActivity();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    // Loads the library as the activity does, which runs its JNI_OnLoad.
    public static void load(String path) {
        System.load(path);
    }

    public static Object getObj() {
        return instance;
    }

    public static void doLogin() {
        record("doLogin");
    }

    // A real activity answers at once through the native.
    public static void getChannelId() {
        record("getChannelId");
        NativeCodeHelper.setChannelId("3");
    }

    public void getMeteDataID(String key) {
        record("getMeteDataID:" + key);
    }

    public void Pay(String serverId, String serverName, String roleId, String roleName, String level,
                    String value2, String value1, String text2) {
        record("Pay:" + String.join("|", serverId, serverName, roleId, roleName, level, value2, value1, text2));
    }

    public void dataEyePaymentSuccess(String roleId, String orderText, String amount) {
        record("dataEyePaymentSuccess:" + String.join("|", roleId, orderText, amount));
    }

    public void dataEyeLogin(String roleId) {
        record("dataEyeLogin:" + roleId);
    }

    public void dataEyeCreateRole(String roleId) {
        record("dataEyeCreateRole:" + roleId);
    }

    public void sendRoleInfo(String serverId, String serverName, String roleId, String roleName, String level,
                             String value, int kind) {
        record("sendRoleInfo:" + String.join("|", serverId, serverName, roleId, roleName, level, value) + "|" + kind);
    }

    public void doExit() {
        record("doExit");
    }

    // Calls a native from a thread of the Java side's own.
    public static void setChannelFromJavaThread(String id) throws InterruptedException {
        Thread thread = new Thread(() -> NativeCodeHelper.setChannel(id));
        thread.start();
        thread.join();
    }

    public static int length(String text) {
        return text.length();
    }

    public static boolean same(String a, String b) {
        return a.equals(b);
    }
}
