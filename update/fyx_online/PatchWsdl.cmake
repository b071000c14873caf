# soapcpp2 describes the binding's SOAP-encoded string array, in a SOAP 1.2 literal service, as a
# complexContent that holds neither a restriction nor an extension, which no schema processor
# takes. The array's items are a plain sequence: the empty wrapper goes. Fails when the generated
# description no longer has it. Run on the service description and on the schema soapcpp2 writes
# beside it (ns1.xsd), which holds the same types.
file(READ ${WSDL} text)
string(REGEX REPLACE
  "<complexContent>[ \t\r\n]*(<sequence>[ \t\r\n]*<element name=\"String\"[^>]*/>[ \t\r\n]*</sequence>)[ \t\r\n]*</complexContent>"
  "\\1" patched "${text}")
if(patched STREQUAL text)
  message(FATAL_ERROR "${WSDL}: the string array's description was not found")
endif()
file(WRITE ${WSDL} "${patched}")
