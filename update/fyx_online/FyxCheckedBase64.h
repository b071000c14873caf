#pragma once
// The byte fields' reader (FyxCheckedBase64.cpp) tells the connection through this hook that a
// byte field held a character outside the base64 alphabet. Connections install it; every
// runtime context of the binding is a connection.
struct soap;

extern void (*g_fyxBadBase64Hook)(struct soap* context);
