/*
 * Gives update tests a local HTTPS server to download from. The constructor creates a temporary
 * folder, has openssl make two authorities and two certificates, starts the Python server and then
 * points the environment at that folder; the destructor undoes it. Tests check pronto() first, put
 * files in with publicar or publicarVersao, and build addresses with base. The environment belongs
 * to the whole process, so only one instance should be alive at a time.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "configuracoes/destino_do_download.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"
#include "plataforma/sha256.h"
#include "plataforma/shell.h"
#include "testes/caminhos_dos_testes.h"

// Um servidor de atualizações HTTPS em 127.0.0.1 (servidor_de_atualizacao.py), com a
// autoridade e os certificados feitos agora pelo openssl. Enquanto ele existe,
// ONDARIS_CA_ATUALIZACAO nomeia a autoridade dele, XDG_CACHE_HOME uma pasta dele e
// nenhum proxy é usado.
class ServidorDeAtualizacao {
public:
    ServidorDeAtualizacao() {
        raiz = std::filesystem::temp_directory_path() / ("ondaris_servidor_" + std::to_string(std::random_device{}()));
        arquivos = raiz / "arquivos";
        cache = raiz / "cache";
        autoridade = raiz / "ca.pem";
        autoridadeEstranha = raiz / "estranha.pem";
        std::filesystem::create_directories(arquivos);
        // The server needs the certificate files, so it starts only if all were made. A step that
        // returns false shows only in pronto(), and the variables below are set either way.
        pronto_ = fazerCertificados() && iniciar();
        ::setenv("ONDARIS_CA_ATUALIZACAO", autoridade.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        ::setenv("no_proxy", "*", 1);
    }
    ~ServidorDeAtualizacao() {
        ::unsetenv("ONDARIS_CA_ATUALIZACAO");
        ::unsetenv("XDG_CACHE_HOME");
        ::unsetenv("no_proxy");
        // Killed before the folder is removed, since its output goes to a file in there.
        servidor_.matar();
        std::error_code ec;
        // The error_code overload reports a failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(raiz, ec);
    }
    ServidorDeAtualizacao(const ServidorDeAtualizacao&) = delete;
    ServidorDeAtualizacao& operator=(const ServidorDeAtualizacao&) = delete;

    bool pronto() const { return pronto_; }
    // "https://127.0.0.1:porta/" seguido do prefixo (que escolhe o comportamento).
    std::string base(std::string_view prefixo = "") const {
        return "https://127.0.0.1:" + std::to_string(porta_) + "/" + std::string(prefixo);
    }
    // A porta cujo certificado é de outro nome.
    std::string baseDeOutroNome() const { return "https://127.0.0.1:" + std::to_string(portaOutra_) + "/"; }
    std::filesystem::path pastaDosDownloads() const { return cache / "Ondaris" / "atualizacao"; }

    void publicar(const std::string& nome, const std::string& bytes) const {
        std::ofstream(arquivos / nome, std::ios::binary | std::ios::trunc) << bytes;
    }
    // "versao.json" de um instalador com esses bytes; `ajuste` entra antes do "}".
    void publicarVersao(const std::string& versao, const std::string& instalador, const std::string& bytes,
                        const std::string& ajuste = "") const {
        // The installer goes first, so versao.json does not name a file that is not there yet.
        // Size and hash come from the same bytes. Since ajuste follows the size directly, it must
        // begin with a comma, as in , "x": 1.
        publicar(instalador, bytes);
        publicar("versao.json", "{\"versao\": \"" + versao + "\", \"instalador\": \"" + instalador +
                                    "\", \"sha256\": \"" + sha256(bytes) + "\", \"tamanho\": " +
                                    std::to_string(bytes.size()) + ajuste + "}");
    }

    static std::string sha256(const std::string& bytes) {
        plataforma::Sha256 h;
        h.somar(bytes.data(), bytes.size());
        return tela::emHexadecimal(h.terminar());
    }
    static std::string ler(const std::filesystem::path& caminho) {
        // A file that cannot be opened gives an empty string, the same as an empty file.
        std::ifstream entrada(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path raiz;
    std::filesystem::path arquivos;
    std::filesystem::path cache;
    std::filesystem::path autoridade;
    // This authority signs neither server certificate, so a client that trusts only it finds no
    // valid chain.
    std::filesystem::path autoridadeEstranha;

private:
    // A saída dos programas fica num arquivo da pasta, fora da saída do teste.
    plataforma::OpcoesDeExecucao opcoes() const {
        plataforma::OpcoesDeExecucao o;
        o.saida = raiz / "saida.txt";
        return o;
    }
    bool rodar(const std::string& programa, const std::vector<std::string>& argumentos) const {
        plataforma::Processo p;
        std::string erro;
        if (!p.iniciar(plataforma::programaNoPath(programa), argumentos, opcoes(), erro)) return false;
        // The exit status is consulted only after the wait succeeds; passing 30 s, ending by a
        // signal or returning a nonzero code all count as failure.
        return p.esperar(30'000) && !p.fim().porSinal && p.fim().valor == 0;
    }
    bool autoridadeNova(const std::filesystem::path& pem, const std::string& nome) const {
        // The key lands in the root folder under the given name: "ca" gives ca.key, which
        // certificado signs with. -nodes leaves it unencrypted, so openssl asks for no passphrase.
        return rodar("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                 "-nodes", "-keyout", (raiz / (nome + ".key")).string(), "-out", pem.string(),
                                 "-days", "2", "-subj", "/CN=" + nome});
    }
    bool certificado(const std::string& nome, const std::string& alternativo, const std::string& serie) const {
        const std::filesystem::path extensoes = raiz / (nome + ".cnf");
        std::ofstream(extensoes) << "subjectAltName=" << alternativo
                                 << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        const std::string base = (raiz / nome).string();
        // First a key and a signing request, then the signature by the main authority. The request
        // carries no alternative name; that comes from the .cnf file at signing.
        return rodar("openssl", {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-keyout", base + ".key", "-out", base + ".csr", "-subj", "/CN=" + nome}) &&
               rodar("openssl", {"x509", "-req", "-in", base + ".csr", "-CA", autoridade.string(), "-CAkey",
                                 (raiz / "ca.key").string(), "-set_serial", serie, "-days", "2", "-out",
                                 base + ".pem", "-extfile", extensoes.string()});
    }
    bool fazerCertificados() const {
        return autoridadeNova(autoridade, "ca") && autoridadeNova(autoridadeEstranha, "estranha") &&
               certificado("servidor", "IP:127.0.0.1", "2") && certificado("outro", "DNS:outro.invalid", "3");
    }
    bool iniciar() {
        const std::filesystem::path portas = raiz / "portas.txt";
        std::string erro;
        const std::string r = raiz.string();
        if (!servidor_.iniciar(plataforma::programaNoPath("python3"),
                               {std::string(ONDARIS_FONTE) + "/testes/fixturas/servidor_de_atualizacao.py",
                                arquivos.string(), r + "/servidor.pem", r + "/servidor.key", r + "/outro.pem",
                                r + "/outro.key", portas.string()},
                               opcoes(), erro)) {
            return false;
        }
        // The two ports arrive through this file; up to 1000 waits of 10 ms give the server about
        // 10 s. If the file never appears, the read below leaves both ports at 0 and the result is
        // false.
        for (int i = 0; i < 1000 && !std::filesystem::exists(portas); ++i) plataforma::dormirMs(10);
        std::ifstream(portas) >> porta_ >> portaOutra_;
        return porta_ > 0 && portaOutra_ > 0;
    }

    plataforma::Processo servidor_;
    int porta_ = 0;
    int portaOutra_ = 0;
    bool pronto_ = false;
};
