"""Generators of the asset tree; each module's build(ctx) writes one part of it."""
