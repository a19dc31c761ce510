#pragma once
// The protocol's commands, registered in groups by the Automation dispatcher.
//   core:   scene, advance, wait, back, log, quit
//   query:  tree, find, text
//   input:  tap, type
//   device: popup, location, camera, screenshot

namespace hosts {

class Automation;

void RegisterCoreCommands(Automation& automation);
void RegisterQueryCommands(Automation& automation);
void RegisterInputCommands(Automation& automation);
void RegisterDeviceCommands(Automation& automation);

}  // namespace hosts
