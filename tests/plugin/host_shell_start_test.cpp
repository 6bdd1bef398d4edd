// The stand-in host shell loads Vantle.dll the way the host does, starts it and runs one line: the load line
// names the hotkey of the (empty) registry in either key scheme, and the line runs after it.
#include "support/expected_texts.h"
#include "support/host_shell_run.h"
#include "support/registry_fixture.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

class HostShellStart : public RegistryTest {};

TEST_F(HostShellStart, AnnouncesThePluginInEitherSchemeAndRunsTheLine) {
    for (const wchar_t* version : {L"23", L"33"}) {
        SCOPED_TRACE("host version " + Utf8(version));
        const ShellRun run = RunHostShell(std::wstring(L"--version ") + version + L" errorlevel");
        EXPECT_EQ(0, run.exitCode);
        EXPECT_EQ(Utf8(expected::LoadLine(L"F5")) + "0\r\n", run.output);
    }
}

} // namespace
