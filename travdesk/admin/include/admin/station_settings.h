#pragma once
// The station settings dialog: the workgroup and database files of the
// session, the radio's serial port and bit rate, and two preferences.

#include "core/objects.h"
#include "forms/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <string>

namespace travdesk::admin {

// The session's remembered files. Reading a path not stored yet lets the
// operator choose the file first; a choice cancelled raises the session's
// "file was not selected" error.
class ISessionFiles {
public:
    virtual ~ISessionFiles() = default;
    virtual std::string SystemDb() = 0;
    virtual void SystemDb(const std::string& path) = 0;
    virtual std::string JetDb() = 0;
    virtual void JetDb(const std::string& path) = 0;
    virtual std::string SelectSystemFile() = 0;
    virtual std::string SelectDatabaseFile() = 0;
};

// The radio executive's serial settings.
class ISerialDefaults {
public:
    virtual ~ISerialDefaults() = default;
    virtual std::string DefaultPort() = 0;
    virtual void SetDefaultPort(const std::string& port) = 0;
    virtual std::int32_t DefaultBaud() = 0;
    virtual void SetDefaultBaud(std::int32_t baud) = 0;
};

// Any session object with those members, seen as ISessionFiles.
template <class Session>
class SessionFilesOf : public ISessionFiles {
public:
    explicit SessionFilesOf(Session& session) : s_(session) {}
    std::string SystemDb() override { return s_.SystemDb(); }
    void SystemDb(const std::string& path) override { s_.SystemDb(path); }
    std::string JetDb() override { return s_.JetDb(); }
    void JetDb(const std::string& path) override { s_.JetDb(path); }
    std::string SelectSystemFile() override { return s_.SelectSystemFile(); }
    std::string SelectDatabaseFile() override { return s_.SelectDatabaseFile(); }

private:
    Session& s_;
};

// Any executive with those members, seen as ISerialDefaults.
template <class Executive>
class SerialDefaultsOf : public ISerialDefaults {
public:
    explicit SerialDefaultsOf(Executive& executive) : e_(executive) {}
    std::string DefaultPort() override { return e_.DefaultPort(); }
    void SetDefaultPort(const std::string& port) override { e_.SetDefaultPort(port); }
    std::int32_t DefaultBaud() override { return e_.DefaultBaud(); }
    void SetDefaultBaud(std::int32_t baud) override { e_.SetDefaultBaud(baud); }

private:
    Executive& e_;
};

// What Save is to store.
struct StationSettings {
    std::string systemDb;
    std::string jetDb;
    std::string port;                 // as typed
    std::optional<std::int32_t> baud; // none: no bit rate selected, the stored one stays
    bool beepNotify = false;
    bool printfEscapes = false;
};

// The port without leading and trailing blanks.
std::string TrimmedPort(const std::string& port);

// Everything Save checks before it stores anything: the description of the
// first value that cannot be kept, or none. An empty port is the dialog's own
// question and is not checked here.
std::optional<std::string> UnstorableSetting(const StationSettings& settings);

class frmSettings : public trv::forms::dialog, public IForm {
    Q_OBJECT
public:
    frmSettings(ISessionFiles& files, ISerialDefaults& serial, IPrompt& prompt, QWidget* parent = nullptr);

    void Unload() override;

    QLabel* lblSystemFile;
    QLineEdit* txtSysFile;
    QPushButton* cmdSelSysFile;
    QLabel* lblDatabaseFile;
    QLineEdit* txtDbFile;
    QPushButton* cmdSelDbFile;
    QLabel* lblPort;
    QComboBox* cmbPort;
    QLabel* lblBaudRate;
    QComboBox* cmbBaudRate;
    QCheckBox* chkNotifyWithBeep;
    QCheckBox* chkPrintfEscapes;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void on_activate() override;

private:
    void Fill();
    void Choose(QLineEdit* box, std::string (ISessionFiles::*select)());
    void Save();
    StationSettings Typed() const;

    ISessionFiles& files_;
    ISerialDefaults& serial_;
    IPrompt& prompt_;
};

}  // namespace travdesk::admin
