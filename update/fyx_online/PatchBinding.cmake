# Puts FyxCheckedBase64 (FyxCheckedBase64.cpp) in place of the runtime's base64 reader in the
# generated binding. Fails when the generated code no longer has the call it replaces.
file(READ ${BINDING} text)
set(call "a->__ptr = soap_getbase64(soap, &a->__size, 0);")
string(FIND "${text}" "${call}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${BINDING}: the base64 field reader was not found")
endif()
string(REPLACE "${call}" "a->__ptr = FyxCheckedBase64(soap, &a->__size);" text "${text}")
string(REPLACE "#include \"soapH.h\"" "#include \"soapH.h\"\nunsigned char* FyxCheckedBase64(struct soap*, int*);"
  text "${text}")
file(WRITE ${BINDING} "${text}")
