// Test double of android.content.pm.PackageManager: only "com.example.installed" has a launch intent.
package android.content.pm;

import android.content.Intent;
import doubles.Calls;

public class PackageManager {
    public Intent getLaunchIntentForPackage(String packageName) {
        Calls.record("PackageManager.getLaunchIntentForPackage", packageName);
        return packageName.equals("com.example.installed") ? new Intent("android.intent.action.MAIN") : null;
    }
}
