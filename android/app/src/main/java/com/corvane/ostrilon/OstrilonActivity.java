// OstrilonActivity: SDL's activity around the game's native library, handing level links to the game.
package com.corvane.ostrilon;

import android.content.Intent;
import android.net.Uri;
import org.libsdl.app.SDLActivity;

/**
 * SDLActivity loads the libraries below and runs the game's main on its own thread. A zeviziviri:// link
 * that started the app becomes the game's one command-line argument, as on the desktop.
 */
public class OstrilonActivity extends SDLActivity {
    static final String LINK_SCHEME = "zeviziviri";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        String link = linkOf(getIntent());
        return link == null ? new String[0] : new String[] {link};
    }

    /** The level link an intent carries, or null. */
    static String linkOf(Intent intent) {
        if (intent == null || !Intent.ACTION_VIEW.equals(intent.getAction())) return null;
        Uri data = intent.getData();
        return data != null && LINK_SCHEME.equals(data.getScheme()) ? data.toString() : null;
    }
}
