/*
 * Computes a SHA-256 through an OpenSSL context that the constructor prepares, somar feeds and
 * terminar finalises. A null context records failed setup, and both later calls then skip OpenSSL.
 */
#include <openssl/evp.h>

#include "plataforma/sha256.h"

namespace plataforma {

namespace {

EVP_MD_CTX* ctx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

Sha256::Sha256() : contexto_(EVP_MD_CTX_new()) {
    if (contexto_ != nullptr && EVP_DigestInit_ex(ctx(contexto_), EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx(contexto_));
        contexto_ = nullptr;
    }
}

// EVP_MD_CTX_free accepts null, so failed setup needs no test.
Sha256::~Sha256() { EVP_MD_CTX_free(ctx(contexto_)); }

void Sha256::somar(const void* dados, std::size_t quantos) {
    if (contexto_ != nullptr) EVP_DigestUpdate(ctx(contexto_), dados, quantos);
}

std::array<std::uint8_t, 32> Sha256::terminar() {
    std::array<std::uint8_t, 32> resumo{};
    unsigned int n = 0;
    if (contexto_ != nullptr) EVP_DigestFinal_ex(ctx(contexto_), resumo.data(), &n);
    return resumo;
}

}  // namespace plataforma
