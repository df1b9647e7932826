"""Drawing code behind tools/gen_sprites.py."""
