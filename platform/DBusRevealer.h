#pragma once
// Reveal in the desktop's file manager through the freedesktop.org
// FileManager1 interface. Asynchronous and fire-and-forget: without a
// session bus, or when no file manager answers, it opens the containing
// folder with the desktop's handler instead. Never blocks.
#include <QByteArray>
#include <QUrl>
#include <functional>
#include <string>

#include "Revealer.h"

namespace dustwane {

class DBusRevealer final : public Revealer {
public:
    // `fallback` opens a folder address; the default hands it to the
    // desktop's handler.
    explicit DBusRevealer(std::function<void(const QUrl&)> fallback = {});

    void reveal(const std::string& path) override;

    // file:// address of a raw path, every byte outside the unreserved set
    // and "/" percent-encoded, so that names that are not UTF-8 survive.
    static QByteArray fileUri(const std::string& path);
    // The folder holding `path` ("/" for a top-level item).
    static std::string containingFolder(const std::string& path);

private:
    void openFolder(const std::string& path) const;

    std::function<void(const QUrl&)> fallback_;
};

}  // namespace dustwane
