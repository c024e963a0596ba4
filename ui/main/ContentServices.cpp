/*
 * Assembles the real desktop's services: POSIX file services, the freedesktop Trash, a Qt folder
 * chooser, unrestricted access and a D-Bus revealer. The deep configuration, URL opener and disk
 * lister keep their defaults.
 */
#include <QtGlobal>

#include "ContentView.h"
#include "DBusRevealer.h"
#include "FileServices.h"
#include "FreedesktopTrash.h"
#include "QtFolderChooser.h"
#include "ScopedAccess.h"

namespace dustwane {

ContentServices ContentServices::desktop(Places places)
{
    ContentServices services;
    services.places = std::move(places);
    services.radazar.files = std::make_shared<PosixFileServices>();
    services.radazar.trash = std::make_shared<FreedesktopTrash>();
    services.radazar.chooser = std::make_shared<QtFolderChooser>();
    services.radazar.access = std::make_shared<UnrestrictedAccess>();
    services.revealer = std::make_shared<DBusRevealer>();
    return services;
}

}  // namespace dustwane
