// The service description the build generates from the binding's interface loads in a schema
// processor: the schema in its types compiles, a request of the service is valid under it and
// one with a value of the wrong type is not.
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <string>

namespace {

const char kXsd[] = "http://www.w3.org/2001/XMLSchema";
const char kWsdl[] = "http://schemas.xmlsoap.org/wsdl/";

struct SDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDoc = std::unique_ptr<xmlDoc, SDocFree>;

void CollectError(void* context, xmlError* error)
{
    *static_cast<std::string*>(context) += std::string(error->message ? error->message : "?");
}

bool Named(const xmlNode* node, const char* ns, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->ns && xmlStrEqual(node->ns->href, BAD_CAST ns)
        && xmlStrEqual(node->name, BAD_CAST name);
}

const xmlNode* Child(const xmlNode* parent, const char* ns, const char* name)
{
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (Named(child, ns, name))
            return child;
    return nullptr;
}

// The schema of the description's types as a document of its own, with every namespace in scope
// where it stood declared on it: type references are qualified names in attribute values, which
// only those declarations resolve.
TDoc SchemaDocument(xmlDoc* wsdl)
{
    const xmlNode* schema = Child(Child(xmlDocGetRootElement(wsdl), kWsdl, "types"), kXsd, "schema");
    if (!schema)
        return nullptr;
    TDoc doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* copy = xmlDocCopyNode(const_cast<xmlNode*>(schema), doc.get(), 1);
    xmlDocSetRootElement(doc.get(), copy);
    if (xmlNs** inScope = xmlGetNsList(wsdl, schema)) {
        for (xmlNs** ns = inScope; *ns; ++ns)
            if (!xmlSearchNs(doc.get(), copy, (*ns)->prefix))
                xmlNewNs(copy, (*ns)->href, (*ns)->prefix);
        xmlFree(inScope);
    }
    return doc;
}

class WsdlSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path =
            std::string(quiltest::BinDir()) + "/../update/fyx_online/soap/KitRenewV1626Soap.wsdl";
        m_wsdl.reset(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
        ASSERT_TRUE(m_wsdl) << path << " is not an XML file";
        TDoc schemaDoc = SchemaDocument(m_wsdl.get());
        ASSERT_TRUE(schemaDoc) << path << " has no schema in its types";
        xmlSchemaParserCtxt* parser = xmlSchemaNewDocParserCtxt(schemaDoc.get());
        xmlSchemaSetParserStructuredErrors(parser, CollectError, &m_errors);
        m_schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        m_schemaDoc = std::move(schemaDoc);
    }

    void TearDown() override
    {
        if (m_schema)
            xmlSchemaFree(m_schema);
    }

    // The errors of validating the text under the schema; empty when it is valid.
    std::string Validate(const std::string& text)
    {
        TDoc doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "request.xml", nullptr, XML_PARSE_NONET));
        if (!doc)
            return "not XML";
        std::string errors;
        xmlSchemaValidCtxt* validator = xmlSchemaNewValidCtxt(m_schema);
        xmlSchemaSetValidStructuredErrors(validator, CollectError, &errors);
        const int result = xmlSchemaValidateDoc(validator, doc.get());
        xmlSchemaFreeValidCtxt(validator);
        return result == 0 ? std::string() : errors.empty() ? "invalid" : errors;
    }

    TDoc m_wsdl;
    TDoc m_schemaDoc;
    xmlSchema* m_schema = nullptr;
    std::string m_errors;
};

TEST_F(WsdlSchemaTest, TheDescriptionsSchemaCompilesAndJudgesRequests)
{
    ASSERT_NE(m_schema, nullptr) << "the schema does not compile: " << m_errors;
    const std::string ns = "xmlns:ns1=\"http://update.quil.invalid/KitRenewV1626/\"";
    EXPECT_EQ(Validate("<ns1:StartDownload " + ns + "><ns1:part>3</ns1:part><ns1:total>100</ns1:total>"
                       "</ns1:StartDownload>"),
              "");
    EXPECT_NE(Validate("<ns1:StartDownload " + ns + "><ns1:part>three</ns1:part><ns1:total>100</ns1:total>"
                       "</ns1:StartDownload>"),
              "");
}

// The schema soapcpp2 writes beside the description holds the same types, and compiles as well:
// a reader who validates against that file is told the same.
TEST_F(WsdlSchemaTest, TheSchemaBesideTheDescriptionCompilesAndJudgesRequestsAlike)
{
    const std::string path = std::string(quiltest::BinDir()) + "/../update/fyx_online/soap/ns1.xsd";
    std::string errors;
    xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.c_str());
    xmlSchemaSetParserStructuredErrors(parser, CollectError, &errors);
    xmlSchema* beside = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    ASSERT_NE(beside, nullptr) << path << " does not compile: " << errors;
    xmlSchemaFree(m_schema);
    m_schema = beside;
    const std::string ns = "xmlns:ns1=\"http://update.quil.invalid/KitRenewV1626/\"";
    EXPECT_EQ(Validate("<ns1:StartDownload " + ns + "><ns1:part>3</ns1:part><ns1:total>100</ns1:total>"
                       "</ns1:StartDownload>"),
              "");
    EXPECT_NE(Validate("<ns1:StartDownload " + ns + "><ns1:part>three</ns1:part><ns1:total>100</ns1:total>"
                       "</ns1:StartDownload>"),
              "");
}

}  // namespace
