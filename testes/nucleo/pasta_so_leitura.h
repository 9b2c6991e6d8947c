#pragma once
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Deixa uma pasta só de leitura também para o root. Primeiro pelas permissões; quando o
// usuário escreve mesmo assim (o root escreve), por uma montagem "bind" só de leitura da
// pasta sobre ela mesma, num espaço de montagens só deste processo (nada fica montado se o
// teste cair). `valeu` diz se alguma das duas funcionou; sem CAP_SYS_ADMIN o root fica sem forma.
class PastaSoDeLeitura {
public:
    explicit PastaSoDeLeitura(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(pasta_, fs::perms::owner_read | fs::perms::owner_exec, ec);
        if (!escreve()) {
            forma_ = "permissões";
            return;
        }
        fs::permissions(pasta_, fs::perms::owner_all, ec);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(pasta_.c_str(), pasta_.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        montada_ = true;
        if (::mount(nullptr, pasta_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0 && !escreve())
            forma_ = "montagem só de leitura";
    }
    ~PastaSoDeLeitura() {
        std::error_code ec;
        if (montada_) ::umount2(pasta_.c_str(), MNT_DETACH);
        std::filesystem::permissions(pasta_, std::filesystem::perms::owner_all, ec);
    }
    PastaSoDeLeitura(const PastaSoDeLeitura&) = delete;
    PastaSoDeLeitura& operator=(const PastaSoDeLeitura&) = delete;

    bool valeu() const { return !forma_.empty(); }
    const std::string& forma() const { return forma_; }

private:
    bool escreve() const {
        const std::filesystem::path sonda = pasta_ / ".sonda_de_escrita";
        const bool abriu = std::ofstream(sonda).is_open();
        std::error_code ec;
        std::filesystem::remove(sonda, ec);
        return abriu;
    }

    std::filesystem::path pasta_;
    std::string forma_;
    bool montada_ = false;
};
