#pragma once
// A plug-in carries its own copy of the shared code, and with it its own connection context,
// which its own connection control never sets: the host connected the target. The connection
// manager holds the live connection for the whole process; the plug-in takes its context from
// there before it works on the target.
//
// Sets the plug-in's connection context to the connection manager's live one (null when the
// target is not connected) and returns it.
#include "QuilApp.h"

QuilContext AdoptHostConnectionContext();

// Counts the connections the plug-in has taken: it moves whenever the context adopted is not the
// one the plug-in held (another handset, a reconnect, a disconnect), also one the host took without
// telling the plug-in (the live connection is asked). What a page read under one
// count is not the handset's of another.
int HostConnectionSerial();
