// The one line at start-up that names the plugin, its version and the active hotkey.
#pragma once

// Writes the line to standard output unless the host reports a transient shell, a pipe or noloadmsg.
void AnnounceLoad();
