#pragma once

#include <QHash>
#include <QString>

namespace pavonis::impression {

// What Qt's printer support does not tell: the device URI of each queue, and
// the outcome of a submission (Qt's CUPS engine drops it, so a refused job
// would go unnoticed). Talks to the server libcups is set up for
// (CUPS_SERVER, client.conf, or the local default).
class ServeurCups {
public:
    // Device URI of every queue, by queue name, credentials removed.
    static QHash<QString, QString> urisPeripheriques();

    // Raises pavonis::Erreur (Code::Plateforme) with a French message when
    // the queue cannot be reached: the server is unreachable, or it has no
    // such queue.
    static void verifierFile(const QString& imprimante);

    // Sends a PDF file to a queue as one job, printed on one side. Throws pavonis::Erreur
    // (Code::Plateforme) with a French message naming the queue and the
    // reason when the server does not accept it.
    static void imprimerFichier(const QString& imprimante, const QString& fichier, const QString& titre);

    // "smb://jean:secret@serveur/imprimante" -> "smb://serveur/imprimante":
    // a device URI may carry a password and we show it on screen.
    static QString sansIdentifiants(const QString& uri);
};

} // namespace pavonis::impression
