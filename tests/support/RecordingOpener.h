#pragma once
// Opening an address, recorded instead of sent to the desktop.
#include <QList>
#include <QUrl>

#include "UrlOpener.h"

namespace fixture {

// Records the addresses; `fails` makes the desktop refuse them.
class RecordingOpener final : public dustwane::UrlOpener {
public:
    QList<QUrl> opened;
    bool fails = false;
    void open(const QUrl& url, dustwane::OpenDone done) override {
        opened.append(url);
        if (done) done(!fails);
    }
};

}  // namespace fixture
