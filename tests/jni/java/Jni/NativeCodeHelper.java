package Jni;

// The Java half of the library's natives, as the activity declares them.
public class NativeCodeHelper {
    public static native void onGetAuthCode(String channel, String openId, String authCode);
    public static native void switchAccount(String channel, String openId, String authCode);
    public static native void relogin();
    public static native void gameExit(int type);
    public static native void setChannelId(String id);
    public static native void setChannel(String id);
}
