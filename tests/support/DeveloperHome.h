#pragma once
// A Linux developer's home in a temporary folder: tool caches in ~/.cache and
// in the home folder, a Flatpak app's cache, thumbnails, a download folder
// that user-dirs.dirs names (not ~/Downloads), installers and archives in it,
// a historical project folder in ~/.config, and beside them things that hold
// the user's own data and must never be offered. HOME points at it, the XDG
// base folders are left to their defaults.
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>
#include <vector>

#include "FixtureSupport.h"

namespace fixture {

class DeveloperHome {
public:
    // A moment after every file here was last modified, as a scan's clock.
    static constexpr std::int64_t nowSeconds = 1'700'000'000;
    // Older than the recency window.
    static constexpr std::int64_t oldSeconds = nowSeconds - 30 * 24 * 3600;
    // Inside it.
    static constexpr std::int64_t recentSeconds = nowSeconds - 3600;

    // `throughLink`: the home is spelled below a link, as on Fedora
    // Silverblue (/home -> /var/home). `scale` multiplies every file's size.
    explicit DeveloperHome(bool throughLink = false, std::int64_t scale = 1) : scale_(scale) {
        if (throughLink) {
            makeFolder(root_.path() + "/var/home/ann");
            makeLink("var/home", root_.path() + "/home");
            home_ = root_.path() + "/home/ann";
            real_ = root_.path() + "/var/home/ann";
        } else {
            home_ = real_ = root_.path() + "/home/ann";
            makeFolder(home_);
        }
        file(".cache/pip/http-v2/a/b/entry", 120'000);
        file(".cache/ccache/0/1/result.o", 200'000);
        file(".cache/pypoetry/cache/repositories/PyPI/_http/x", 50'000);
        file(".cache/pypoetry/virtualenvs/app-py3.11/lib/site.py", 80'000);
        file(".cache/JetBrains/IdeaIC2024.1/index/stubs/x", 90'000);
        file(".cache/JetBrains/IdeaIC2024.1/LocalHistory/changes.storageData", 30'000);
        file(".cache/thumbnails/normal/0f3c.png", 40'000);
        file(".cache/ibus/libpinyin/user_bigram.db", 20'000);
        makeFolder(real_ + "/.cache/doc/by-app");
        file(".npm/_cacache/content-v2/sha512/x", 70'000);
        file(".npmrc", 100);
        file(".cargo/registry/cache/index.crates.io-6f17d22bba15001f/serde-1.0.0.crate", 60'000);
        file(".cargo/credentials.toml", 100);
        file(".m2/repository/com/example/tool/1.0/tool-1.0.jar", 30'000);
        file(".var/app/org.example.Viewer/cache/fontconfig/x", 25'000);
        file(".var/app/org.example.Viewer/config/settings.ini", 100);
        file(".var/app/org.example.Quiet/data/notes.txt", 100);
        file(".config/Quoin/library.db", 15'000);
        file(".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
             "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
        makeFolder(real_ + "/.local/share");
        file("Fetched/tool_1.0_amd64.deb", 300'000);
        file("Fetched/Editor-2.1-x86_64.AppImage", 400'000);
        file("Fetched/source-3.0.tar.gz", 150'000);
        file("Fetched/disc.iso", 500'000);
        file("Fetched/notes.txt", 10'000);
        file("Fetched/log.gz", 10'000);
        file("Downloads/Old Installer.dmg", 110'000);
        file("Downloads/old.deb", 100'000);
        makeFolder(real_ + "/Papers");

        // The folders' own times decide how recent a developer cache is.
        setModified(real_ + "/.cache/pip", oldSeconds, 0);
        setModified(real_ + "/.npm/_cacache", oldSeconds, 0);
        setModified(real_ + "/.cache/ccache", recentSeconds, 0);
        setModified(real_ + "/.cache/pypoetry/cache", oldSeconds, 0);
        setModified(real_ + "/.cache/JetBrains/IdeaIC2024.1/index", recentSeconds, 0);
        setModified(real_ + "/.cargo/registry/cache", oldSeconds, 0);

        use();
    }

    // Points HOME here again (another fixture may have taken it) and leaves
    // the XDG base folders to their defaults.
    void use() const {
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CACHE_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }

    // The home folder as HOME spells it, and its real path.
    const std::string& home() const { return home_; }
    const std::string& real() const { return real_; }
    std::string path(const std::string& relative) const { return real_ + "/" + relative; }
    std::string trash() const { return real_ + "/.local/share/Trash"; }

    // Names of what the home Trash holds.
    std::vector<std::string> trashed() const {
        std::vector<std::string> names;
        const QDir files(QString::fromStdString(trash() + "/files"));
        for (const QString& name : files.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            names.push_back(name.toStdString());
        return names;
    }

    // A file of that many bytes below the real home, with its folders.
    void file(const std::string& relative, std::int64_t bytes) {
        const std::string path = real_ + "/" + relative;
        makeFolder(path.substr(0, path.rfind('/')));
        writeFile(path, bytes * scale_);
    }
    void file(const std::string& relative, const std::string& text) {
        const std::string path = real_ + "/" + relative;
        makeFolder(path.substr(0, path.rfind('/')));
        QFile out(QString::fromStdString(path));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

private:
    std::int64_t scale_;
    TempRoot root_;
    std::string home_;
    std::string real_;
};

}  // namespace fixture
