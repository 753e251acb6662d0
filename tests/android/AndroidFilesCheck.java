// Checks the Android project on paper (android/) without the Android SDK: every XML file parses, the
// manifest declares what the game relies on, the Gradle files are lexically sound, and the Java classes
// that the native bridge loads by name exist with the methods its test doubles declare.
//   java AndroidFilesCheck.java SOURCE_ROOT
// The Gradle check is lexical only (strings and comments closed, brackets balanced, the CMake path
// present): it cannot tell whether Gradle accepts the DSL.
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

public class AndroidFilesCheck {
    private static final String ANDROID_NS = "http://schemas.android.com/apk/res/android";
    private static final List<String> problems = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        Path root = Path.of(args[0]);
        Path android = root.resolve("android");
        int xml = 0, gradle = 0;
        for (Path file : files(android)) {
            String name = file.getFileName().toString();
            if (name.endsWith(".xml")) {
                parseXml(file);
                ++xml;
            } else if (name.endsWith(".gradle")) {
                checkGradle(file, Files.readString(file));
                ++gradle;
            }
        }
        checkManifest(android.resolve("app/src/main"), root);
        checkCMakePath(android.resolve("app"));
        int classes = checkBridgeClasses(root);
        for (String problem : problems) System.out.println("FAIL " + problem);
        System.out.println(xml + " XML files, " + gradle + " Gradle files, " + classes + " bridge classes checked");
        System.exit(problems.isEmpty() ? 0 : 1);
    }

    static List<Path> files(Path folder) throws IOException {
        try (Stream<Path> walk = Files.walk(folder)) {
            return walk.filter(Files::isRegularFile).sorted().toList();
        }
    }

    static Document parseXml(Path file) {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setNamespaceAware(true);
            return factory.newDocumentBuilder().parse(file.toFile());
        } catch (Exception e) {
            problems.add(file + ": " + e.getMessage());
            return null;
        }
    }

    // Strings (', ", ''', """), comments (//, /* */) and brackets, with the line of the first fault.
    static void checkGradle(Path file, String text) {
        Deque<int[]> open = new ArrayDeque<>();
        int line = 1;
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c == '\n') ++line;
            if (text.startsWith("//", i)) {
                while (i < text.length() && text.charAt(i) != '\n') ++i;
                --i;
            } else if (text.startsWith("/*", i)) {
                int end = text.indexOf("*/", i + 2);
                if (end < 0) { problems.add(file + ":" + line + ": unclosed comment"); return; }
                line += count(text.substring(i, end), '\n');
                i = end + 1;
            } else if (c == '\'' || c == '"') {
                String quote = text.startsWith(String.valueOf(c).repeat(3), i) ? String.valueOf(c).repeat(3) : String.valueOf(c);
                int end = closing(text, i + quote.length(), quote);
                if (end < 0 || (quote.length() == 1 && text.substring(i, end).contains("\n"))) {
                    problems.add(file + ":" + line + ": unclosed string");
                    return;
                }
                line += count(text.substring(i, end), '\n');
                i = end + quote.length() - 1;
            } else if ("({[".indexOf(c) >= 0) {
                open.push(new int[] {c, line});
            } else if (")}]".indexOf(c) >= 0) {
                char expected = open.isEmpty() ? 0 : "({[".charAt(")}]".indexOf(c));
                if (open.isEmpty() || open.peek()[0] != expected) {
                    problems.add(file + ":" + line + ": unmatched '" + c + "'");
                    return;
                }
                open.pop();
            }
        }
        if (!open.isEmpty()) problems.add(file + ":" + open.peek()[1] + ": '" + (char) open.peek()[0] + "' never closed");
    }

    static int closing(String text, int from, String quote) {
        for (int i = from; i < text.length(); ++i) {
            if (text.charAt(i) == '\\') ++i;
            else if (text.startsWith(quote, i)) return i;
        }
        return -1;
    }

    static int count(String text, char c) {
        return (int) text.chars().filter(x -> x == c).count();
    }

    static void checkManifest(Path main, Path root) throws IOException {
        Document manifest = parseXml(main.resolve("AndroidManifest.xml"));
        if (manifest == null) return;
        Set<String> permissions = new TreeSet<>();
        NodeList uses = manifest.getElementsByTagName("uses-permission");
        for (int i = 0; i < uses.getLength(); ++i) permissions.add(attribute(uses.item(i), "name"));
        for (String needed : List.of("android.permission.POST_NOTIFICATIONS", "android.permission.INTERNET"))
            if (!permissions.contains(needed)) problems.add("the manifest lacks " + needed);
        NodeList data = manifest.getElementsByTagName("data");
        boolean scheme = false;
        for (int i = 0; i < data.getLength(); ++i) scheme |= "zeviziviri".equals(attribute(data.item(i), "scheme"));
        if (!scheme) problems.add("the manifest has no intent filter for zeviziviri:// links");
        NodeList activities = manifest.getElementsByTagName("activity");
        for (int i = 0; i < activities.getLength(); ++i) {
            String name = attribute(activities.item(i), "name");
            if (!Files.exists(main.resolve("java/" + name.replace('.', '/') + ".java")))
                problems.add("the manifest's activity " + name + " has no source in " + main.resolve("java"));
        }
        // The native bridge builds FileProvider addresses with this authority suffix.
        String header = Files.readString(root.resolve("game/services/android/game_application_android.h"));
        Matcher suffix = Pattern.compile("FILE_PROVIDER_SUFFIX = \"([^\"]+)\"").matcher(header);
        NodeList providers = manifest.getElementsByTagName("provider");
        boolean provider = false;
        for (int i = 0; i < providers.getLength(); ++i)
            provider |= suffix.find(0) && ("${applicationId}" + suffix.group(1)).equals(attribute(providers.item(i), "authorities"));
        if (!provider) problems.add("no FileProvider with the authority the native bridge uses");
        if (!Files.exists(main.resolve("res/xml/file_paths.xml"))) problems.add("res/xml/file_paths.xml is missing");
    }

    static String attribute(org.w3c.dom.Node node, String name) {
        return ((Element) node).getAttributeNS(ANDROID_NS, name);
    }

    static void checkCMakePath(Path app) throws IOException {
        Matcher path = Pattern.compile("path\\s+'([^']+CMakeLists\\.txt)'").matcher(Files.readString(app.resolve("build.gradle")));
        if (!path.find()) problems.add("app/build.gradle names no CMakeLists.txt");
        else if (!Files.exists(app.resolve(path.group(1)))) problems.add("app/build.gradle's " + path.group(1) + " does not exist");
    }

    // Every app class the bridge's doubles stand for (com.corvane.*) must exist in android/ with the
    // same public methods, so the doubles cannot drift from the code that ships.
    static int checkBridgeClasses(Path root) throws IOException {
        Path doubles = root.resolve("tests/game/services/android/java");
        Path real = root.resolve("android/app/src/main/java");
        int checked = 0;
        for (Path file : files(doubles.resolve("com/corvane"))) {
            Path twin = real.resolve(doubles.relativize(file));
            ++checked;
            if (!Files.exists(twin)) {
                problems.add(doubles.relativize(file) + " stands for a class that android/ does not have");
                continue;
            }
            Set<String> missing = signatures(Files.readString(file));
            missing.removeAll(signatures(Files.readString(twin)));
            for (String method : missing) problems.add(twin + " lacks " + method);
        }
        return checked;
    }

    static Set<String> signatures(String source) {
        Set<String> found = new TreeSet<>();
        Matcher m = Pattern.compile("public\\s+(static\\s+)?(synchronized\\s+)?([\\w.<>\\[\\]]+\\s+)?(\\w+)\\s*\\(([^)]*)\\)").matcher(source);
        while (m.find()) {
            List<String> types = new ArrayList<>();
            for (String parameter : m.group(5).split(",")) {
                String[] words = parameter.trim().split("\\s+");
                if (words.length >= 2) types.add(words[words.length - 2]);
            }
            String kind = m.group(1) == null ? "" : "static ";
            String result = m.group(3) == null ? "" : m.group(3).trim() + " ";
            found.add(kind + result + m.group(4) + "(" + String.join(", ", types) + ")");
        }
        return found;
    }
}
