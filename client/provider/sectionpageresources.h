#pragma once

// Registers the pages of every subsystem below the hub with the resource
// system: the control kit with the generic section page, and each
// subsystem's pages from its own library (journals, devices, persons, time
// and attendance, plans, video, video settings, reports, identifiers and
// passes, the provider's server pages). The program and the tests that load
// these pages call it once, before the first page opens.
void initSectionPageResources();
