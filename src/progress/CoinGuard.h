// CoinGuard: keeps a keyed digest beside the stored coin balance so that outside edits are caught.
#pragma once

// The digest (under "GameCoinsGuard") is a MAC of the balance under a per-installation random key.
// The key lives in a file beside the settings file (mode 0600), or in process memory when the
// settings live in memory only. The key file outlives a wipe of the store on purpose. See
// docs/coin-guard.md for the reasoning and the limits.
class CoinGuard {
  public:
    // The balance when its digest matches; otherwise the balance is reset to 0 (and sealed again)
    // and 0 is answered. A store that never held a balance answers 0 and is left untouched.
    static int ReadVerified();
    // Stores the balance together with its digest.
    static void Write(int balance);
    // First-run step: makes sure the key exists and seals the (verified) balance.
    static void Initialise();
};
