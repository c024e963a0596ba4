#include "CommandLine.h"

#include <QCoreApplication>

#include "Places.h"

namespace dustwane {

namespace {
QString nativeProfile()
{
    return QString::fromUtf8(nativePlacesProfile().data(), qsizetype(nativePlacesProfile().size()));
}
}  // namespace

CommandLine::CommandLine()
    : help_({QStringLiteral("h"), QStringLiteral("help")},
            QCoreApplication::translate("CommandLine", "Print this summary of the options and exit.")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QCoreApplication::translate("CommandLine", "Print the version and exit.")),
      places_(QStringLiteral("places"),
              QCoreApplication::translate("CommandLine",
                                          "Where to look and how to name things: linux or macos (default: %1).")
                  .arg(nativeProfile()),
              QStringLiteral("profile"), nativeProfile())
{
    parser_.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Find disk clutter and decide, item by item, what goes to the Trash."));
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addOption(places_);
}

CommandLine::Request CommandLine::read(const QStringList& arguments)
{
    mistake_.clear();
    const bool understood = parser_.parse(arguments);
    if (parser_.isSet(help_))
        return Request::help;
    if (parser_.isSet(version_))
        return Request::version;
    if (!understood) {
        mistake_ = parser_.errorText();
        return Request::mistake;
    }
    if (!parser_.positionalArguments().isEmpty()) {
        mistake_ = QCoreApplication::translate("CommandLine", "Unexpected argument \"%1\".")
                       .arg(parser_.positionalArguments().constFirst());
        return Request::mistake;
    }
    const QString profile = parser_.value(places_);
    Places ignored;
    if (!placesNamed(profile.toStdString(), PlaceEnvironment{}, ignored)) {
        mistake_ = QCoreApplication::translate("CommandLine", "Unknown places \"%1\": choose linux or macos.")
                       .arg(profile);
        return Request::mistake;
    }
    return Request::run;
}

QByteArray CommandLine::profile() const
{
    return parser_.value(places_).toUtf8();
}

QString CommandLine::helpText() const
{
    return parser_.helpText();
}

QString CommandLine::mistakeText() const
{
    return mistake_;
}

}  // namespace dustwane
