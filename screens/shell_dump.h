#pragma once
// The screens' part of the headless state dump: every shell panel's active state under "panels",
// and under "shell" whether the play area takes touches and what the score label shows. Chained
// after whatever dump is installed, so the game's part stays.
namespace shell {

void InstallShellDump();

}  // namespace shell
