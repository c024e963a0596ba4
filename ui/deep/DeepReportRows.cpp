/*
 * Each report row type hands its fields out by role and names those roles for QML. Rows<Row>::data
 * casts whatever role number the view asks for to the row's Role enum and calls value(), and
 * roleNames() supplies the names that QML delegates bind to. A role that matches no enumerator
 * falls out of the switch and yields an empty QVariant.
 */
#include "DeepReportRows.h"

namespace dustwane {

// Role numbers start at Qt::UserRole + 1. Built-in roles such as Qt::DisplayRole, once cast to
// Role, match no case and reach the empty return.
QVariant DeepFolderRow::value(Role role) const {
    switch (role) {
        case Role::name:
            return name;
        case Role::sizeText:
            return sizeText;
        case Role::share:
            return share;
        case Role::pathText:
            return pathText;
        case Role::pathBytes:
            return pathBytes;
        case Role::countedText:
            return countedText;
        case Role::childEntries:
            return childEntries;
    }
    return {};
}

// The keys are int(Role) for each enumerator, so they line up with the numbers that data() casts
// back. Each name is the property a delegate reads, and must match the field it returns.
QHash<int, QByteArray> DeepFolderRow::roleNames() {
    return {{int(Role::name), "name"},
            {int(Role::sizeText), "sizeText"},
            {int(Role::share), "share"},
            {int(Role::pathText), "pathText"},
            {int(Role::pathBytes), "pathBytes"},
            {int(Role::countedText), "countedText"},
            {int(Role::childEntries), "childEntries"}};
}

// files is handed out as the QVariantList it was built as, one entry per copy in the group.
QVariant DeepDuplicateRow::value(Role role) const {
    switch (role) {
        case Role::title:
            return title;
        case Role::share:
            return share;
        case Role::files:
            return files;
    }
    return {};
}

QHash<int, QByteArray> DeepDuplicateRow::roleNames() {
    return {{int(Role::title), "title"}, {int(Role::share), "share"}, {int(Role::files), "files"}};
}

// cautionIsWarning is returned as a bool beside the caution text, so the delegate can style the
// label without parsing it.
QVariant DeepLeadRow::value(Role role) const {
    switch (role) {
        case Role::name:
            return name;
        case Role::sizeText:
            return sizeText;
        case Role::caution:
            return caution;
        case Role::cautionIsWarning:
            return cautionIsWarning;
        case Role::pathText:
            return pathText;
        case Role::pathBytes:
            return pathBytes;
        case Role::whatIFound:
            return whatIFound;
        case Role::beforeRemoval:
            return beforeRemoval;
    }
    return {};
}

QHash<int, QByteArray> DeepLeadRow::roleNames() {
    return {{int(Role::name), "name"},
            {int(Role::sizeText), "sizeText"},
            {int(Role::caution), "caution"},
            {int(Role::cautionIsWarning), "cautionIsWarning"},
            {int(Role::pathText), "pathText"},
            {int(Role::pathBytes), "pathBytes"},
            {int(Role::whatIFound), "whatIFound"},
            {int(Role::beforeRemoval), "beforeRemoval"}};
}

// leads is wrapped as a QObject* so a delegate can use it as a nested list model. A null pointer
// is wrapped as a null object.
QVariant DeepLeadGroupRow::value(Role role) const {
    switch (role) {
        case Role::title:
            return title;
        case Role::summary:
            return summary;
        case Role::leads:
            return QVariant::fromValue<QObject*>(leads);
    }
    return {};
}

// These three names match the enumerators one to one.
QHash<int, QByteArray> DeepLeadGroupRow::roleNames() {
    return {{int(Role::title), "title"}, {int(Role::summary), "summary"}, {int(Role::leads), "leads"}};
}

// commands and items go out as the QVariantLists they were stored as; moreText may be empty.
QVariant DeepSystemRow::value(Role role) const {
    switch (role) {
        case Role::title:
            return title;
        case Role::summary:
            return summary;
        case Role::sizeText:
            return sizeText;
        case Role::reason:
            return reason;
        case Role::commands:
            return commands;
        case Role::items:
            return items;
        case Role::moreText:
            return moreText;
        case Role::pathText:
            return pathText;
        case Role::pathBytes:
            return pathBytes;
    }
    return {};
}

// The nine entries cover every enumerator of DeepSystemRow::Role.
QHash<int, QByteArray> DeepSystemRow::roleNames() {
    return {{int(Role::title), "title"},       {int(Role::summary), "summary"},   {int(Role::sizeText), "sizeText"},
            {int(Role::reason), "reason"},     {int(Role::commands), "commands"}, {int(Role::items), "items"},
            {int(Role::moreText), "moreText"}, {int(Role::pathText), "pathText"}, {int(Role::pathBytes), "pathBytes"}};
}

}  // namespace dustwane
