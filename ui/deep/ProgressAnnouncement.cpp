#include "ProgressAnnouncement.h"

namespace dustwane {

namespace {
const QString separator = QStringLiteral(" · ");
}

ProgressAnnouncement::ProgressAnnouncement(QObject* parent) : QObject(parent) {
    timer_.setInterval(defaultInterval);
    connect(&timer_, &QTimer::timeout, this, &ProgressAnnouncement::tell);
}

void ProgressAnnouncement::setScreenState(DeepScreenState* state) {
    if (state == screenState_) return;
    if (screenState_) disconnect(screenState_, nullptr, this, nullptr);
    screenState_ = state;
    wasRunning_ = false;
    wasVerifying_ = false;
    wasFinished_ = false;
    if (screenState_) connect(screenState_, &DeepScreenState::changed, this, &ProgressAnnouncement::follow);
    emit screenStateChanged();
    follow();
}

void ProgressAnnouncement::setInterval(int milliseconds) {
    if (milliseconds == timer_.interval() || milliseconds <= 0) return;
    timer_.setInterval(milliseconds);
    emit intervalChanged();
}

void ProgressAnnouncement::follow() {
    const bool running = screenState_ && screenState_->running();
    if (running && !wasRunning_) {
        wasVerifying_ = false;
        announce(screenState_->statusTitle());
        timer_.start();
    }
    if (running && screenState_->verificationVisible() && !wasVerifying_) {
        wasVerifying_ = true;
        announce(screenState_->verificationText());
    }
    // A short run may start and finish between two looks: the end is told
    // whenever a finish is new, whether or not the run was seen going. The
    // store reports an end in several steps (finished, then whether it was
    // recalled): the end is told once they are all in.
    const bool finished = screenState_ && screenState_->finished();
    if (!running) timer_.stop();
    if (finished && !wasFinished_) QTimer::singleShot(0, this, &ProgressAnnouncement::tellTheEnd);
    wasRunning_ = running;
    wasFinished_ = finished;
}

QString ProgressAnnouncement::tally() const {
    QString text = screenState_->countsText();
    if (screenState_->verificationVisible()) text += separator + screenState_->verificationText();
    return text;
}

void ProgressAnnouncement::tell() {
    if (screenState_ && screenState_->running()) announce(tally());
}

void ProgressAnnouncement::tellTheEnd() {
    if (screenState_ && screenState_->finished())
        announce(screenState_->statusTitle() + separator + screenState_->countsText());
}

void ProgressAnnouncement::announce(const QString& text) {
    if (text == text_) return;
    text_ = text;
    emit textChanged();
}

}  // namespace dustwane
