#pragma once
// The individuals list `lvIndividuals`: the directory's radios, optionally
// only those on duty, as recipients and as radios to regroup.

#include "console/pane_host.h"
#include "console/ports.h"
#include "core/gui_goodies.h"
#include "core/main_window.h"
#include "core/objects.h"

#include <QTreeWidget>

#include <optional>
#include <string>

namespace travdesk::console {

class IndividualsList : public QTreeWidget, public IIndividualsList {
    Q_OBJECT
public:
    IndividualsList(IPaneHost& host, IPrompt& prompt, IDirectoryStore& store, IRegroupCommands& commands,
                    QWidget* parent = nullptr);

    void InitIndividualsView();
    void ReloadInds(const std::optional<std::string>& strSearch) override;
    // The tab came forward: the regroup command follows the selected item, which gets the focus.
    void ShowAsSelectedTab();

    // The selected item when its icon marks a radio that can be regrouped.
    std::optional<RegroupRecipient> SelectedDynamicIndividual() const;
    static std::string IconOf(const QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ItemClick(QTreeWidgetItem* item);
    void CallSelected();

    IPaneHost& host_;
    IPrompt& prompt_;
    IDirectoryStore& store_;
    IRegroupCommands& commands_;
    KeyedIcons icons_;  // shared by the rows and by every reload
};

}  // namespace travdesk::console
