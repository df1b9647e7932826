#pragma once
// The screens' part of the headless state dump: every shell panel's active state under "panels"
// and the tutorial and play-area state under "shell". Chained after whatever dump is installed,
// so the game's part stays.
namespace shell {

void InstallShellDump();

}  // namespace shell
