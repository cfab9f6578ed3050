// The Spanish string libraries: their telling texts, and what each
// deliverable shows with some, all or none of them registered.
#include "automation/creation.h"
#include "automation/error.h"
#include "stringsource/satellite.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pairs a satellite's class name prefix with the library path the build supplies.
struct Satellite {
    const char* name;
    const char* library;
};

const Satellite kConsole{"TRVDPLA", TRV_SATELLITE_TRVDPLA};
const Satellite kNumbering{"TRVNPLA", TRV_SATELLITE_TRVNPLA};
const Satellite kSession{"TRVBPLA", TRV_SATELLITE_TRVBPLA};
const Satellite kPrompts{"TRVGPLA", TRV_SATELLITE_TRVGPLA};
// Serves TRVNPLA.CResourceStrs with a few texts only (131 is not among them).
const Satellite kIncompleteNumbering{"TRVNPLA", TRV_INCOMPLETE_TRVNPLA};

// Each test gets a registry folder inside a temporary home, reset afterwards. home is declared
// before registry because registry is built from home.root().
class SatelliteTest : public ::testing::Test {
protected:
    void SetUp() override { trv::set_class_registry_folder(registry); }
    void TearDown() override { trv::set_class_registry_folder({}); }
    // Registers each listed library's server in registry; a test registers only the satellites it
    // needs.
    void Register(const std::vector<Satellite>& satellites) {
        for (const auto& s : satellites) trv::register_server(s.library, registry);
    }

    trv::test::temp_home home;
    fs::path registry = home.root() / "classes";
};

// A load failure becomes "!" plus the error number, so found texts and failures compare as one
// string.
std::string Text(trv::IResourceStrs& strings, std::int32_t id) {
    try {
        return strings.LoadString(id);
    } catch (const trv::automation_error& e) {
        return "!" + std::to_string(e.number());
    }
}

TEST_F(SatelliteTest, TheTellingTextsOfEachSatellite) {
    struct row {
        const char* satellite;
        std::int32_t id;
        const char* text;
    };
    const row rows[] = {
        {"TRVDPLA", 101, "trvd-es.hlp"},
        {"TRVDPLA", 2057, "Travanto ya esta corriendo."},
        {"TRVDPLA", 2058, "Error: #01. Imposible initializar: #02."},
        {"TRVDPLA", 2121,
         "El número de flotas largas es #01, el número de flotas pequeñas es #02, el número de miniflotas es #03."},
        {"TRVDPLA", 4017, "&Guardar"},
        {"TRVDPLA", 4018, "PEQUEÑO"},
        {"TRVDPLA", 4019, "MEDIANO"},
        {"TRVDPLA", 4020, "GRANDE"},
        {"TRVDPLA", 4021, "EXTRA GRANDE"},
        {"TRVDPLA", 4023, "PP&F"},
        {"TRVDPLA", 4024, "PE&M"},
        {"TRVNPLA", 115, "Plan de Discado en Formato MPT1343"},
        {"TRVNPLA", 116, "Plan de Discado en Formato CVN"},
        {"TRVBPLA", 9, "&Iniciar"},
        {"TRVBPLA", 10, "C&ancelar"},
        {"TRVBPLA", 16, "Acceso E&xclusivo"},
        {"TRVGPLA", 2, "&Aceptar"},
        {"TRVGPLA", 3, "&Cancelar"},
        {"TRVGPLA", 4, "&Sí"},
        {"TRVGPLA", 5, "&No"},
        {"TRVGPLA", 6, "&Terminar"},
        {"TRVGPLA", 7, "&Reintentar"},
        {"TRVGPLA", 8, "&Ignorar"},
    };
    // Each satellite's object is created on its first row and reused from objects for the rest.
    Register({kConsole, kNumbering, kSession, kPrompts});
    std::map<std::string, trv::object_ptr> objects;
    for (const auto& r : rows) {
        auto& object = objects[r.satellite];
        if (!object) object = trv::create_object(std::string(r.satellite) + ".CResourceStrs");
        // ASSERT ends the test at a satellite whose object does not offer IResourceStrs.
        auto* strings = dynamic_cast<trv::IResourceStrs*>(object.get());
        ASSERT_NE(strings, nullptr) << r.satellite;
        EXPECT_EQ(Text(*strings, r.id), r.text) << r.satellite << " " << r.id;
    }
}

// The numbering library's Spanish errors name the CVN parameters and the
// large fleets as the CVN dialog shows them.
TEST_F(SatelliteTest, SpanishNumberingErrorsUseTheCvnDialogsTerms) {
    Register({kConsole, kNumbering});
    auto console = trv::create_object("TRVDPLA.CResourceStrs");
    auto numbering = trv::create_object("TRVNPLA.CResourceStrs");
    auto* dialog = dynamic_cast<trv::IResourceStrs*>(console.get());
    auto* errors = dynamic_cast<trv::IResourceStrs*>(numbering.get());
    ASSERT_TRUE(dialog && errors);
    // Strips & accelerator marks, so PP&F and PE&M become PPF and PEM, the spelling the errors
    // must contain.
    const auto shown = [dialog](std::int32_t id) {
        auto text = Text(*dialog, id);
        std::erase(text, '&');
        return text;
    };
    const std::string fpp = shown(4023), mep = shown(4024);
    // Checks that the dialog really says flotas largas, so the checks of 107 and 113 test a term
    // the dialog shows.
    ASSERT_NE(shown(2121).find("flotas largas"), std::string::npos);
    for (const auto& [id, terms] : std::map<std::int32_t, std::vector<std::string>>{
             {101, {"(" + fpp + ")"}},
             {102, {"(" + mep + ")", "10-" + fpp}},
             {107, {"flotas largas", "(" + fpp + "=0)"}},
             {113, {"flota larga"}},
             {114, {"(" + fpp + "=10)"}}}) {
        // Every listed term must appear; 102 needs both (PEM) and 10-PPF.
        const auto text = Text(*errors, id);
        for (const auto& term : terms) EXPECT_NE(text.find(term), std::string::npos) << id << ": " << text;
    }
}

TEST_F(SatelliteTest, ANumberOutsideTheTableIsNotFound) {
    Register({kPrompts});
    // The class name is given in lower case and must still resolve.
    auto object = trv::create_object("trvgpla.cresourcestrs");
    auto* strings = dynamic_cast<trv::IResourceStrs*>(object.get());
    ASSERT_NE(strings, nullptr);
    // 9 is a TRVBPLA text, yet TRVGPLA reports it as not found, as it does 1 and -4.
    for (const std::int32_t id : {1, 9, -4})
        EXPECT_EQ(Text(*strings, id), "!" + std::to_string(trv::resource_not_found_error)) << id;
}

// What the probe program prints: one text of each deliverable by key.
std::map<std::string, std::string> ProbeTexts(const fs::path& registry) {
    // The registry folder goes single-quoted on the command line that popen hands to the shell.
    const std::string command = std::string(TRV_TEXTS_PROBE) + " '" + registry.string() + "'";
    // pclose, as deleter, closes the pipe when pipe leaves scope. If popen fails the map stays
    // empty, and the later comparison fails.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::map<std::string, std::string> texts;
    if (!pipe) return texts;
    std::string output;
    std::array<char, 512> chunk{};
    while (const auto n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) output.append(chunk.data(), n);
    std::istringstream lines(output);
    // Each line is split at its first tab into key and text. Lines without a tab are skipped, and
    // a repeated key keeps its last text.
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return texts;
}

// The seven texts the probe prints in one run, all of one language or a mix.
struct Expected {
    const char* prompt;       // the prompt's Yes button
    const char* logon;        // the logon dialog's logon button
    const char* numbering;    // the MPT1343 numbering's name
    const char* cvnMissing;   // the numbering error 131
    const char* refusal;      // the console's answer to a second start
    const char* helpFile;
    // Texts 4018 to 4021 joined with |, under the probe's key console.4018-4021.
    const char* cvnModels;    // the CVN dialog's numbering models
};

const Expected kEnglish{"&Yes", "&Logon...", "MPT1343 Subscriber Numbering", "CVN subscriber numbering is not configured.",
                        "Radio dispatcher is already running.", "TvdUserGuide.hlp",
                        "SMALL|MEDIUM|LARGE|EXTRA LARGE"};
const Expected kSpanish{"&Sí", "&Iniciar", "Plan de Discado en Formato MPT1343",
                        "La numeración de abonados CVN no está configurada.", "Travanto ya esta corriendo.",
                        "trvd-es.hlp", "PEQUEÑO|MEDIANO|GRANDE|EXTRA GRANDE"};

TEST_F(SatelliteTest, EachDeliverableFindsItsOwnSatelliteForTheUsersLanguage) {
    const std::string notFound = "!" + std::to_string(trv::resource_not_found_error);
    struct row {
        const char* lang;
        std::vector<Satellite> registered;
        Expected texts;
    };
    // Any es_ region gives Spanish from a registered satellite; en_US, C, or no registered
    // satellites give English. With some satellites registered, each text follows its own: TRVNPLA
    // for numbering, TRVGPLA for the prompt, TRVBPLA for logon and TRVDPLA for the console texts.
    const row rows[] = {
        {"es_ES.UTF-8", {kConsole, kNumbering, kSession, kPrompts}, kSpanish},
        {"es_MX.UTF-8", {kConsole, kNumbering, kSession, kPrompts}, kSpanish},
        {"en_US.UTF-8", {kConsole, kNumbering, kSession, kPrompts}, kEnglish},
        {"C", {kConsole, kNumbering, kSession, kPrompts}, kEnglish},
        {"es_ES.UTF-8", {}, kEnglish},
        {"es_ES.UTF-8",
         {kNumbering, kPrompts},
         {kSpanish.prompt, kEnglish.logon, kSpanish.numbering, kSpanish.cvnMissing, kEnglish.refusal,
          kEnglish.helpFile, kEnglish.cvnModels}},
        {"es_AR.UTF-8",
         {kConsole, kSession},
         {kEnglish.prompt, kSpanish.logon, kEnglish.numbering, kEnglish.cvnMissing, kSpanish.refusal,
          kSpanish.helpFile, kSpanish.cvnModels}},
        // A satellite that lacks a text fails for it: no English in its place.
        {"es_ES.UTF-8",
         {kConsole, kIncompleteNumbering, kSession, kPrompts},
         {kSpanish.prompt, kSpanish.logon, kSpanish.numbering, notFound.c_str(), kSpanish.refusal,
          kSpanish.helpFile, kSpanish.cvnModels}},
    };
    for (const auto& r : rows) {
        trv::test::temp_home run;  // its own registry, settings and instance lock
        // Empty LC_ALL and LC_MESSAGES count as unset, so LANG alone picks the message language.
        run.set_env("LC_ALL", "");
        run.set_env("LC_MESSAGES", "");
        run.set_env("LANG", r.lang);
        const auto folder = run.root() / "classes";
        for (const auto& s : r.registered) trv::register_server(s.library, folder);
        std::string names;
        for (const auto& s : r.registered) names += std::string(s.name) + " ";
        const auto texts = ProbeTexts(folder);
        const std::map<std::string, std::string> expected{
            {"trvg.4", r.texts.prompt},           {"dbkeeper.9", r.texts.logon},
            {"travnum.115", r.texts.numbering},   {"travnum.131", r.texts.cvnMissing},
            {"console.2057", r.texts.refusal},    {"console.101", r.texts.helpFile},
            {"console.4018-4021", r.texts.cvnModels},
            {"trvg.accelerator-clashes", ""},     {"dbkeeper.accelerator-clashes", ""}};
        // The maps are compared whole, so a missing or extra key fails too, and both
        // accelerator-clash keys must be empty. notFound outlives the loop, so its c_str() stays
        // valid.
        EXPECT_EQ(texts, expected) << r.lang << " with " << names;
    }
}

}  // namespace
