// Test double of android.os.Parcelable: a marker here.
package android.os;

public interface Parcelable {}
