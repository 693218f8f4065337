/*
 * Runs a local HTTPS server with a freshly made self-signed certificate and fetches the same page
 * twice through the default HttpClient. The first fetch must fail with a network error; the second
 * must succeed once net.caFile names that certificate and ConfigureServices has run. The client is
 * shared by the whole process, so its options are put back at the end.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/services/ServiceTestSupport.h"

using namespace engine;

namespace {

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files.
void MakeCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starts a minute back so the certificate is already valid when used, and lasts an hour.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // The client matches an IP host against the alternative name, and CA:TRUE lets the certificate
  // act as its own root.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers all the fields set above.
  X509_sign(cert, key, EVP_sha256());
  FILE* f = fopen(certPath.c_str(), "w");
  PEM_write_X509(f, cert);
  fclose(f);
  f = fopen(keyPath.c_str(), "w");
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(Tls, CertificatesAreAlwaysVerified) {
  servicetest::TempDir dir;
  std::string cert = dir.str() + "/cert.pem", key = dir.str() + "/key.pem";
  MakeCertificate(cert, key);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  // One request per connection, so the second fetch needs a new handshake and cannot reuse the
  // first connection.
  server.set_keep_alive_max_count(1);
  server.Get("/ok", [](const httplib::Request&, httplib::Response& rs) { rs.set_content("secure", "text/plain"); });
  int port = server.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop(), hence the thread, and hence stop() before join() below.
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Settings::Reset();
  KeyValueStore::OpenInMemory();
  Engine engine;
  InstallServices(engine);
  // The reply arrives while the engine is stepped, so waiting without stepping would not finish.
  auto fetch = [&] {
    auto f = HttpClient::Default().Get("https://127.0.0.1:" + std::to_string(port) + "/ok", {}, 5);
    EXPECT_TRUE(servicetest::StepUntil(engine, [&] { return f.ready(); }));
    return f.ready() ? f.value() : HttpResponse{};
  };
  auto untrusted = fetch();
  EXPECT_TRUE(untrusted.networkError()) << "a self-signed certificate is refused";
  EXPECT_TRUE(untrusted.body.empty());

  Settings::Set("net.caFile", cert);
  ConfigureServices();  // picks up the trust root
  auto trusted = fetch();
  EXPECT_TRUE(trusted.ok()) << trusted.error;
  EXPECT_EQ(trusted.body, "secure");

  HttpClient::Default().SetOptions({});
  server.stop();
  thread.join();
  KeyValueStore::Close();
}

}  // namespace
