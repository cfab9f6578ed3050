#pragma once
// The main window's numbering commands: each dialog opens modally, only
// while the operator is still an administrator.

#include <string>

class QWidget;

namespace travdesk {
class IDbSession;
class IPrompt;
}  // namespace travdesk

namespace travdesk::admin {

class INumberingRadio;
class ISiteSettings;

struct NumberingDialogDeps {
    IDbSession& session;
    IPrompt& prompt;
    ISiteSettings& settings;
    INumberingRadio& radio;
};

void OpenSelectNumbering(const NumberingDialogDeps& deps, QWidget* parent);

// The configuration of the numbering in use: "MPT1343" the fleet plan,
// "CORVANE" the CVN parameters; any other class opens nothing.
void OpenNumberingConfiguration(const std::string& numberingClass, const NumberingDialogDeps& deps, QWidget* parent);

}  // namespace travdesk::admin
