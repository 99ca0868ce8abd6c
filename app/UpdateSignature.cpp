/*
 * Parses the deployment's update key afresh on each call; this code caches nothing.
 */
#include "app/UpdateSignature.h"

#include "core/Deployment.h"
#include "platform/crypto/Ed25519.h"

namespace vantor {

QByteArray UpdatePublicKey() {
    return crypto::Ed25519::parsePublicKey(deployment::setting(QStringLiteral("UpdatePublicKey")));
}

} // namespace vantor
