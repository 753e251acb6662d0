// Test double of android.content.Context: the methods the game's bridge calls, recorded.
package android.content;

import android.content.pm.PackageManager;
import doubles.Calls;

public class Context {
    private final String name;
    private final PackageManager packageManager = new PackageManager();

    public Context(String name) {
        this.name = name;
    }

    public Context getApplicationContext() {
        Calls.record(name + ".getApplicationContext");
        return new Context("application");
    }

    public PackageManager getPackageManager() {
        Calls.record(name + ".getPackageManager");
        return packageManager;
    }

    public ClassLoader getClassLoader() {
        return Context.class.getClassLoader();
    }

    public String getPackageName() {
        return "com.corvane.ostrilon";
    }

    public void startActivity(Intent intent) {
        Calls.record(name + ".startActivity", intent);
    }

    @Override
    public String toString() {
        return name;
    }
}
