/*
 * Builds a feature's menu action so that triggering it runs the command through ReportErrors.
 */
#include "ui/features/featurecommand.h"

#include "features/feature.h"
#include "ui/widgets/messageboxes.h"

#include <QAction>

QAction* NewFeatureCommand(QObject* owner, FeatureHost& host, const QString& name,
                           const QString& caption, std::function<void()> command) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    // The host is held by reference and must outlive the owner, whose end also ends the
    // connection.
    QObject::connect(action, &QAction::triggered, owner, [&host, command = std::move(command)] {
        ReportErrors(host.Window(), command);
    });
    return action;
}
